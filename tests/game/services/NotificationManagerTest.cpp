/*
 * Checks which reminders a starting notification manager schedules, how the schedule is stored,
 * posted and moved on, and how the reminder that opened the game is reported. The fixture gives
 * the notification service a clock that reads `now` and a poster that collects into `posted`, so
 * days pass by changing a number and nothing reaches the desktop. Tests start a manager or fill
 * the schedule directly, run frames or call the service, then read the schedule, the posted list
 * and the sent events.
 */
#include "game/services/NotificationManager.h"

#include <fstream>
#include <limits>
#include <set>

#include "engine/GameObject.h"
#include "game/PrefsFixture.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LocalNotificationService.h"

using Vantile::AnalyticsManager;
using Vantile::LocalNotificationService;
using Vantile::NotificationManager;
using Notification = Vantile::LocalNotificationService::Notification;

namespace {

constexpr int64_t kDay = 24 * 3600;
// Times are in seconds. A fixed start makes each expected fire time exact: the one-day reminder is
// due at kStart + 86,400.
constexpr int64_t kStart = 1'800'000'000;

struct NotificationTest : testutil::PrefsFixture {
  int64_t now = kStart;
  std::vector<Notification> posted;

  void SetUp() override {
    PrefsFixture::SetUp();
    // The clock reads the member on each call, so a test moves time on by assigning to `now`.
    LocalNotificationService::SetClock([this] { return now; });
    LocalNotificationService::SetPoster([this](const Notification& n) {
      posted.push_back(n);
      return true;
    });
  }
  void TearDown() override {
    // The desktop notifier is the executable's, not the world's.
    LocalNotificationService::SetPoster(nullptr);
    PrefsFixture::TearDown();
  }
  // A manager's start: its set-up routine waits half a second, then reports and reschedules.
  NotificationManager* StartManager() {
    auto* manager = world.CreateGameObject("notifications")->AddComponent<NotificationManager>();
    // At 60 frames a second, 40 frames are about 0.67 seconds, enough for the half-second wait.
    loop.RunFrames(40);
    return manager;
  }
};

TEST_F(NotificationTest, MessagesAndIdsFollowTheMessageNumber) {
  // Numbers 1 to 4 give 999 + 2n, so 3 becomes 1005. Numbers outside that range get the id of
  // message 4.
  const std::pair<int, int> ids[] = {{1, 1001}, {2, 1003}, {3, 1005}, {4, 1007}, {0, 1007}, {9, 1007}};
  for (auto [n, id] : ids) EXPECT_EQ(NotificationManager::GetNotificationID(n), id) << n;
  EXPECT_EQ(NotificationManager::GetNotificationString(1), "See how long you can survive in unlimited mode!");
  EXPECT_EQ(NotificationManager::GetNotificationString(2), "Work your mind! Beat your old highest score!");
  EXPECT_EQ(NotificationManager::GetNotificationString(3), "Continue your game and get to the next blocks level");
  // No score manager has loaded a game yet: the score is 0.
  EXPECT_EQ(NotificationManager::GetNotificationString(4), "Beat your current high score of 0!");
  std::set<int> drawn;
  // The number is drawn at random; with 400 draws, missing one of four evenly drawn values is
  // practically impossible.
  for (int i = 0; i < 400; ++i) drawn.insert(NotificationManager::GetNewNotificationNumber());
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(NotificationTest, EachStartReplacesTheRemindersAtOneThreeFiveAndSevenDaysTheLastRepeating) {
  // A reminder left from an earlier run is cancelled, not kept.
  LocalNotificationService::Schedule({4242, "channelId", "Vantile", "old", kStart + 100, 0});
  // The old reminder would be due only 100 seconds from now, so it can be gone only because the
  // start cancelled it, not because it fired.
  StartManager();
  EXPECT_TRUE(NotificationManager::CreatedAndroidChannel());
  EXPECT_TRUE(LocalNotificationService::HasChannel("channelId"));
  const auto events = AnalyticsManager::SentEvents();
  EXPECT_EQ(events, (std::vector<std::string>{"notifications_cancelled", "notifications_rescheduled"}));

  // ASSERT macros return from the enclosing function without a value, which works here because the
  // lambda returns nothing.
  auto check = [](const std::vector<Notification>& list, int64_t from) {
    // Equal numbers share an id and the later one stays: at most four, the seven-day one always.
    ASSERT_GE(list.size(), 1u);
    ASSERT_LE(list.size(), 4u);
    std::set<int64_t> allowed{from + kDay, from + 3 * kDay, from + 5 * kDay, from + 7 * kDay};
    for (const Notification& n : list) {
      EXPECT_TRUE(allowed.count(n.fireTime)) << n.fireTime - from;
      EXPECT_EQ(n.channel, "channelId");
      EXPECT_EQ(n.title, "Vantile");
      EXPECT_TRUE(n.id == 1001 || n.id == 1003 || n.id == 1005 || n.id == 1007) << n.id;
      // Only the seven-day reminder repeats, every three days; the others have 0, meaning once.
      EXPECT_EQ(n.repeatSeconds, n.fireTime == from + 7 * kDay ? 3 * kDay : 0);
      // Turns the id back into its message number: (1003 - 999) / 2 = 2.
      EXPECT_EQ(n.text, NotificationManager::GetNotificationString((n.id - 999) / 2));
    }
    EXPECT_EQ(list.back().fireTime, from + 7 * kDay);
  };
  check(LocalNotificationService::Scheduled(), kStart);

  // The schedule survives a restart: read back from the data folder it is the same.
  const auto before = LocalNotificationService::Scheduled();
  LocalNotificationService::Reload();
  EXPECT_EQ(LocalNotificationService::Scheduled(), before);

  // Two days later the game starts again: everything moves to count from the new start.
  now = kStart + 2 * kDay;
  AnalyticsManager::ClearSentEvents();
  // A second manager takes the place of a restarted game. The reminders count from day 2, so the
  // last one moves from day 7 to day 9.
  StartManager();
  check(LocalNotificationService::Scheduled(), now);
  EXPECT_EQ(AnalyticsManager::SentEvents(), (std::vector<std::string>{"notifications_cancelled", "notifications_rescheduled"}));
}

TEST_F(NotificationTest, ADueReminderIsPostedOnceAndARepeatingOneMovesOn) {
  StartManager();
  now += 7 * kDay + 10;  // everything has fallen due; the seven-day one repeats
  loop.RunFrames(70);
  const auto after = LocalNotificationService::Scheduled();
  ASSERT_EQ(after.size(), 1u);
  // The repeat is counted from the time it was due, day 7 plus 3 days, and not from the moment of
  // posting, which would add the ten seconds of delay.
  EXPECT_EQ(after[0].fireTime, kStart + 10 * kDay);
  // The exact number varies between runs, since reminders that drew the same message share an id
  // and replace each other.
  EXPECT_GE(posted.size(), 1u);
  const size_t shown = posted.size();
  loop.RunFrames(70);  // nothing new is due
  EXPECT_EQ(posted.size(), shown);
}

TEST_F(NotificationTest, ARepeatThatWouldPassTheClocksLargestTimeIsShownOnceAndDropped) {
  // A clock gone wrong, near the largest time it can hold: moving the repeat on would overflow.
  const int64_t end = std::numeric_limits<int64_t>::max();
  // Due since time 0 and repeating daily. The next whole day after end - 10 lies beyond the
  // largest int64_t, so there is no time left to move it to.
  LocalNotificationService::Schedule({7, "channel", "", "Come back", 0, kDay});
  // Due five seconds after the time passed to PostDue, so it must stay in the schedule with its
  // fire time untouched.
  LocalNotificationService::Schedule({8, "channel", "", "Later", end - 5, kDay});
  EXPECT_EQ(LocalNotificationService::PostDue(end - 10), 1);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].id, 7);
  const auto after = LocalNotificationService::Scheduled();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].id, 8);
  EXPECT_EQ(after[0].fireTime, end - 5);
}

TEST_F(NotificationTest, TheReminderThatOpenedTheGameIsReportedByItsId) {
  const std::pair<int, const char*> cases[] = {{1001, "opened_push_notification_survive"},
                                               {1003, "opened_push_notification_mind"},
                                               {1005, "opened_push_notification_continue"},
                                               {1007, "opened_push_notification_high_score"},
                                               {1111, "opened_push_notification_test"}};
  for (auto [id, name] : cases) {
    AnalyticsManager::ClearSentEvents();
    LocalNotificationService::SetOpenedByNotification(id);
    NotificationManager::GetLastNotificationAndroid();
    EXPECT_EQ(AnalyticsManager::SentEvents(), std::vector<std::string>{name});
  }
  AnalyticsManager::ClearSentEvents();
  LocalNotificationService::SetOpenedByNotification(77);
  const auto lines = LinesDuring([] { NotificationManager::GetLastNotificationAndroid(); });
  EXPECT_EQ(lines, std::vector<std::string>{"Notification id of 77 is not a valid one."});
  LocalNotificationService::SetOpenedByNotification(std::nullopt);
  NotificationManager::GetLastNotificationAndroid();  // opened normally
  // Covers both calls above: neither an unknown id nor a normal opening sends an event.
  EXPECT_TRUE(AnalyticsManager::SentEvents().empty());
}

TEST_F(NotificationTest, OnceTheChannelExistsTheTitleTestPostsTheMindMessageAtOnce) {
  auto* manager = StartManager();
  // Leaves only what the title test itself posts.
  posted.clear();
  manager->HandleMultipleTitleClick();
  loop.RunFrames(70);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].id, 1111);
  EXPECT_EQ(posted[0].text, "Work your mind! Beat your old highest score!");
  for (const Notification& n : LocalNotificationService::Scheduled()) EXPECT_NE(n.id, 1111);  // fired, not repeating
}

TEST_F(NotificationTest, ADamagedScheduleFileIsLoggedAndReplaced) {
  {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the reload reads the file.
    std::ofstream(folder.path() + "/" + LocalNotificationService::FileName) << "{not json";
  }
  LocalNotificationService::Reload();
  const auto lines = LinesDuring([] { EXPECT_TRUE(LocalNotificationService::Scheduled().empty()); });
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("unreadable"), std::string::npos);
  StartManager();
  // Forces a read from disk, which shows that the start wrote a readable schedule over the damaged
  // one.
  LocalNotificationService::Reload();
  EXPECT_FALSE(LocalNotificationService::Scheduled().empty());
}

}  // namespace
