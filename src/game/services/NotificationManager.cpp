/*
 * Once started, the manager waits half a second, registers its channel if that has not been done
 * yet, reports the reminder that opened the game, and then cancels and rebuilds the schedule.
 * After that, Update asks the local notification service about once a second to post what has
 * fallen due. The channel flag is static, so a later manager skips the registration but still
 * rebuilds the schedule. A message number from 1 to 4 decides both text and id, and the id later
 * selects the analytics event.
 */
#include "game/services/NotificationManager.h"


#include "engine/Random.h"
#include "engine/World.h"
#include "game/base/Logging.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameEvents.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/services/LocalNotificationService.h"
#include "game/ui/MainScreen.h"

namespace Vantile {
namespace {

// 64-bit, so a day count multiplied by it is computed in 64 bits; 7 days give 604800 seconds.
constexpr int64_t kDay = 24 * 3600;
// How often, in seconds of real time, the schedule is looked at for reminders that fell due.
constexpr double kDueCheckSeconds = 1.0;

// The messages are drawn from a stream of their own, seeded from the game's seed, so scheduling
// reminders never shifts the pieces that a seed deals.
int DrawOneToFour() {
  // Values from 0xFFFFFFFC up are drawn again, which leaves 4294967292 accepted values, a multiple
  // of four. For example, v = 6 gives 6 % 4 + 1 = 3.
  for (;;) {
    const uint32_t v = engine::Random::Next(engine::Random::Side::Reminders);
    if (v < 0xFFFFFFFCu) return static_cast<int>(v % 4) + 1;  // all four equally likely
  }
}

}  // namespace

// The score is written into the text when the reminder is scheduled, so a reminder shown days
// later still carries that number. Without a score manager it reads 0, and a text without "{0}" is
// returned unchanged.
std::string NotificationManager::MessageHighScore() {
  const ScoreManagerScript* scores = ScoreManagerScript::Instance();
  std::string text = Localization::LocalizedTextFacade::UI("Notification_HighScore");
  const std::string score = std::to_string(scores != nullptr ? scores->Score() : 0);
  if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, score);
  return text;
}

int NotificationManager::GetNewNotificationNumber() { return DrawOneToFour(); }

// 4 has no case of its own: it shares the default with out-of-range numbers. GetNotificationID
// falls back the same way, so text and id stay paired.
std::string NotificationManager::GetNotificationString(int n) {
  switch (n) {
    case 1: return Localization::LocalizedTextFacade::UI("Notification_Survive");
    case 2: return Localization::LocalizedTextFacade::UI("Notification_Mind");
    case 3: return Localization::LocalizedTextFacade::UI("Notification_Continue");
    default: return MessageHighScore();
  }
}

// 1, 2 and 3 become 1001, 1003 and 1005. The formula has to agree with the id constants in the
// header, because GetLastNotificationAndroid switches on those.
int NotificationManager::GetNotificationID(int n) { return n >= 1 && n <= 3 ? 2 * n + 999 : AndroidHighScoreNotificationId; }

void NotificationManager::ScheduleAndroidNotification(int days, int /*testMinutes*/, const std::string& message, int id,
                                                      bool repeat, int repeatDays, int minutes) {
  LocalNotificationService::Notification n;
  n.id = id;
  n.channel = ChannelId;
  n.title = Title;
  n.text = message;
  // Days and minutes are added to the present moment, so zero for both makes the notification due
  // now.
  n.fireTime = LocalNotificationService::Now() + days * kDay + static_cast<int64_t>(minutes) * 60;
  // Zero stands for a one-off, and repeatDays then has no effect. With repeat set, 3 days become
  // 259200 seconds.
  n.repeatSeconds = repeat ? repeatDays * kDay : 0;
  LocalNotificationService::Schedule(n);
}

void NotificationManager::ScheduleAndroidNotifications() {
  const int days[] = {1, 3, 5};
  for (int d : days) {
    // One draw serves both text and id, so the event sent on opening matches the message shown.
    // The draws are independent, so a message can come up more than once.
    const int n = GetNewNotificationNumber();
    ScheduleAndroidNotification(d, 0, GetNotificationString(n), GetNotificationID(n), false, 0, 0);
  }
  const int n = GetNewNotificationNumber();
  ScheduleAndroidNotification(7, 0, GetNotificationString(n), GetNotificationID(n), true, 3, 0);
}

void NotificationManager::ResetNotifications() {
  // Cancelling has to come first, or it would also remove the reminders scheduled below.
  LocalNotificationService::CancelAll();
  AnalyticsManager::SendEvent(GameEvents::notifications_cancelled);
  ScheduleAndroidNotifications();
  AnalyticsManager::SendEvent(GameEvents::notifications_rescheduled);
}

void NotificationManager::GetLastNotificationAndroid() {
  const std::optional<int> id = LocalNotificationService::LastOpenedNotificationId();
  if (!id) return;
  switch (*id) {
    case AndroidSurviveNotificationId: AnalyticsManager::SendEvent(GameEvents::opened_push_notification_survive); break;
    case AndroidMindNotificationId: AnalyticsManager::SendEvent(GameEvents::opened_push_notification_mind); break;
    case AndroidContinueNotificationId: AnalyticsManager::SendEvent(GameEvents::opened_push_notification_continue); break;
    case AndroidHighScoreNotificationId:
      AnalyticsManager::SendEvent(GameEvents::opened_push_notification_high_score);
      break;
    case AndroidTestNotificationId: AnalyticsManager::SendEvent(GameEvents::opened_push_notification_test); break;
    default: Logging::LogError("Notification id of " + std::to_string(*id) + " is not a valid one."); break;
  }
}

void NotificationManager::CheckIfOpenedByNotification() {
  if (_createdAndroidChannel) GetLastNotificationAndroid();
}

void NotificationManager::HandleMultipleTitleClick() {
  // Before the channel is registered no test notification is scheduled, but the toast still
  // appears.
  if (_createdAndroidChannel)
    ScheduleAndroidNotification(0, 0, Localization::LocalizedTextFacade::UI("Notification_Mind"), AndroidTestNotificationId,
                                false, 30, 0);
  if (UI::MainScreen* screen = UI::MainScreen::Instance()) screen->ShowNotificationTestToast();
}

void NotificationManager::Awake() {
  UI::MainScreen* screen = UI::MainScreen::Instance();
  if (screen == nullptr) return;
  engine::Ref<NotificationManager> self(this);
  _titleScreen = engine::Ref<UI::MainScreen>(screen);
  // The listener holds a Ref instead of a bare pointer, so a click that arrives after this
  // component is gone does nothing.
  _titleSubscription = screen->OnMultipleTitleClick.Add([self] {
    if (NotificationManager* live = self.Get()) live->HandleMultipleTitleClick();
  });
}

void NotificationManager::OnDestroy() {
  // -1 means there is no subscription, as when Awake found no main screen. The screen may also be
  // gone before this component, hence the check through the Ref.
  if (UI::MainScreen* screen = _titleScreen.Get(); screen != nullptr && _titleSubscription >= 0)
    screen->OnMultipleTitleClick.Remove(_titleSubscription);
  _titleSubscription = -1;
}

void NotificationManager::Start() { StartRoutine(InitNotifications()); }

void NotificationManager::Update() {
  if (!_scheduled) return;
  const double now = world().time().unscaledTime;
  if (now < _nextDueCheck) return;
  // Counted from this check, not from the planned time: a check at 12.4 puts the next at 13.4 or
  // later, and a long frame causes no burst of catch-up checks.
  _nextDueCheck = now + kDueCheckSeconds;
  LocalNotificationService::PostDue(LocalNotificationService::Now());
}

engine::Routine NotificationManager::InitNotifications() {
  co_await engine::WaitSeconds(0.5f);
  if (!_createdAndroidChannel) {
    LocalNotificationService::Channel channel{ChannelId, "Default Channel", "Generic notifications", 3};
    co_await engine::NextFrame();
    LocalNotificationService::RegisterChannel(channel);
    co_await engine::NextFrame();
    // Set only after the registration and one more frame, because other methods take the flag as
    // leave to use the channel.
    _createdAndroidChannel = true;
  }
  GetLastNotificationAndroid();
  ResetNotifications();
  _scheduled = true;
}

}  // namespace Vantile
