#pragma once
// Turns the game's events into named analytics events. Reporting is static and accepts calls from
// any thread (the save workers report from theirs), so callers need no live manager object.
// Each event is written to the log as "[ANALYTICS] Event <name>" and handed to the analytics sink.
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/services/GameEvents.h"
#include "game/WorldState.h"

namespace Vantile {

class AnalyticsManager : public engine::Component {
 public:
  using GameEvents = Vantile::GameEvents;

  static AnalyticsManager* Instance() { return instance().Get(); }

  // Sends the event under its name (mapped by the mode of the last game started where it applies).
  static void SendEvent(GameEvents eventTitle);
  // Sends an event by its finished name.
  static void SendEvent(std::string_view eventName);
  // The name an event is sent under now (by mode for the end and restart events).
  static std::string_view SentName(GameEvents eventTitle);
  static int CurGameIndex() { return HeldWorldState<Shared>()->curGameIndex.load(); }
  // The "level_completed" event with its game, level and time parameters.
  static void LevelUp(int level, std::string_view duration);

  // The event names sent since the world started, in order (a copy, safe from any thread): the
  // newest SentEventsKept; older ones are let go so a long session stays the same size.
  static constexpr size_t SentEventsKept = 1024;
  static std::vector<std::string> SentEvents();
  static void ClearSentEvents();
  // Each event is also appended as one JSON line to this file in the persistent data folder, by
  // the file's writer thread (AnalyticsFile), unless the settings turn collection off.
  static constexpr std::string_view EventsFileName = "analytics.jsonl";
  static std::string EventsFilePath();
  // From "Config/Analytics" ("enabled"); the start step applies it, tests may change it.
  static bool CollectionEnabled();
  static void SetCollectionEnabled(bool enabled);
  // Returns once every event sent so far is in the file.
  static void FlushEvents();
  // Past this size the file is moved to "<file>.1" (replacing an older one) and a new one begun.
  static constexpr size_t EventsFileMaxBytes = 1 << 20;

  // Whether `lastUpdate` is more than one calendar month before `today` (both as stored dates).
  static bool IsOutsideRecordingWindow(const std::string& today, const std::string& lastUpdate);
  static bool SessionRecording() { return HeldWorldState<Shared>()->sessionRecording.load(); }
  static constexpr std::string_view KeyRecordingAllowed = "session-recording-allowed";

 protected:
  void Awake() override;
  void Start() override;

 private:
  static engine::Ref<AnalyticsManager>& instance() { return Vantile::RegisteredInstance<AnalyticsManager>(); }
  // The world's; atomic, since any thread reports.
  struct Shared {
    // 0 = blocks, 1 = hex; changed only by play_blocks_game and play_hex_game.
    std::atomic<int> curGameIndex{0};
    std::atomic<bool> sessionRecording{false};
    // -1 until the settings were read or the start step decided; then 0 or 1.
    std::atomic<int> collection{-1};
  };
};

}  // namespace Vantile
