#pragma once
// Keeps four reminders scheduled 1, 3, 5 and 7 days ahead, each with a message drawn at random; the
// last repeats every 3 days. Every start cancels everything and schedules afresh, so the reminders
// count from the last start. It reports through analytics which reminder opened the game, and
// ten taps on the main screen's title post a test notification at once.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Vantile::UI {
class MainScreen;
}

namespace Vantile {

class NotificationManager : public engine::Component {
 public:
  // The reminders' texts are the string tables' "Notification_*" entries, in the player's language.
  static constexpr const char* ChannelId = "channelId";
  static constexpr const char* Title = "Vantile";
  static constexpr int AndroidSurviveNotificationId = 1001;
  static constexpr int AndroidMindNotificationId = 1003;
  static constexpr int AndroidContinueNotificationId = 1005;
  static constexpr int AndroidHighScoreNotificationId = 1007;
  static constexpr int AndroidTestNotificationId = 1111;

  // "Beat your current high score of {0}!" with the score manager's score now.
  static std::string MessageHighScore();

  void ScheduleAndroidNotification(int days, int testMinutes, const std::string& message, int id, bool repeat,
                                   int repeatDays, int minutes);
  void ScheduleAndroidNotifications();
  void ResetNotifications();
  // 1 to 4, uniform.
  static int GetNewNotificationNumber();
  static std::string GetNotificationString(int n);
  static int GetNotificationID(int n);
  static void GetLastNotificationAndroid();
  static void CheckIfOpenedByNotification();
  void HandleMultipleTitleClick();

  static bool CreatedAndroidChannel() { return _createdAndroidChannel; }

  struct Config {
    engine::Color notificationColor{1.0f, 0.71f, 0.15f, 1};  // the reminders' accent
  };
  void Configure(const Config& config) { _notificationColor = config.notificationColor; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine InitNotifications();

  static inline bool _createdAndroidChannel = false;
  engine::Color _notificationColor = Config{}.notificationColor;
  // Due reminders are shown only once this start's reset has replaced the old schedule.
  bool _scheduled = false;
  double _nextDueCheck = 0;
  int _titleSubscription = -1;
  engine::Ref<UI::MainScreen> _titleScreen;
};

}  // namespace Vantile
