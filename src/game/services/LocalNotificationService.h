#pragma once
// The device's local notification service as this machine has it: the schedule is kept in a file
// in the persistent data folder ("notifications.json"), so reminders survive a restart; a reminder
// that falls due while the game runs is handed to the desktop's notifier when the executable
// installed one, and logged otherwise. It also knows which reminder started the process.
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/WorldState.h"

namespace Vantile {

class LocalNotificationService {
 public:
  struct Channel {
    std::string id, name, description;
    int importance = 3;  // 2 low, 3 default, 4 high
  };
  struct Notification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    int64_t fireTime = 0;       // seconds after the epoch (UTC)
    int64_t repeatSeconds = 0;  // 0: fires once
    bool operator==(const Notification&) const = default;
  };
  // Shows one notification on the desktop; false when it could not.
  using Poster = std::function<bool(const Notification&)>;
  using Clock = std::function<int64_t()>;

  static constexpr const char* FileName = "notifications.json";

  static void RegisterChannel(const Channel& channel);
  static bool HasChannel(const std::string& id);
  // Adds a notification; one already scheduled under the same id is replaced by it.
  static void Schedule(const Notification& notification);
  // Cancels every scheduled notification of the game.
  static void CancelAll();
  // The schedule, soonest first (equal times in the order they were scheduled).
  static std::vector<Notification> Scheduled();
  // Shows every notification due at `now`: a repeating one moves on by its interval past `now`,
  // the others leave the schedule. Returns how many were shown.
  static int PostDue(int64_t now);

  // The reminder whose tap started the game, if one did; every start of the notification manager
  // (each scene reload too) reports it again, so it is kept across reloads.
  static std::optional<int> LastOpenedNotificationId() { return WorldState<AcrossReloads>().openedByNotification; }
  static void SetOpenedByNotification(std::optional<int> id) { WorldState<AcrossReloads>().openedByNotification = id; }

  static void SetPoster(Poster poster) { _poster = std::move(poster); }
  // Seconds after the epoch now; tests hand in a clock of their own (null: the system clock).
  static int64_t Now();
  static void SetClock(Clock clock) { perWorld()._clock = std::move(clock); }
  // Forgets what was read, so the next use reads the file again (after a change of data folder).
  static void Reload();

 private:
  static void Load();
  static void Store();
  static void Show(const Notification& notification);

  struct PerWorld {
    Clock _clock;
    bool _loaded = false;
    std::string _loadedFrom;
    std::vector<Notification> _schedule;
    std::vector<Channel> _channels;
  };
  static PerWorld& perWorld() { return Vantile::WorldState<PerWorld>(); }
  static inline Poster _poster;
};

}  // namespace Vantile
