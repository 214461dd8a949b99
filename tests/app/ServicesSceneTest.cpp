// The platform services in the running game: the reminder that started the process is reported,
// and finished games fill the local leaderboard best first.
#include <algorithm>

#include "SceneFixture.h"

namespace {

using json = nlohmann::ordered_json;

class ServicesSceneTest : public testutil::SceneFixture {
 protected:
  // Builds a new runner as if the process had been started by the given notification, or by none.
  // The option has to be set before the runner is constructed from it, and launched_ is cleared
  // because the next script begins with its own launch.
  void Relaunch(std::optional<int> openedBy) {
    runner_.reset();
    options_.openedByNotification = openedBy;
    runner_.emplace(options_, 1, platform_, driver::MakeGameHooks(), out_, err_);
    launched_ = false;
  }
  json State() { return runner_->state().Build(); }
};

// The event list is compared whole and in order, so an extra, missing or late report fails. Each
// case gets its own runner, which keeps the events of one start out of the next.
TEST_F(ServicesSceneTest, AStartFromAReminderIsReportedBeforeTheRemindersAreReplaced) {
  const std::pair<std::optional<int>, std::vector<std::string>> cases[] = {
      {1003, {"main_screen", "opened_push_notification_mind", "notifications_cancelled", "notifications_rescheduled"}},
      {1111, {"main_screen", "opened_push_notification_test", "notifications_cancelled", "notifications_rescheduled"}},
      {std::nullopt, {"main_screen", "notifications_cancelled", "notifications_rescheduled"}},
  };
  for (const auto& [id, events] : cases) {
    SCOPED_TRACE(id ? std::to_string(*id) : "none");
    Relaunch(id);
    ASSERT_EQ(Run("launch\nsettle\nwait 1\n"), 0) << err_.str();
    EXPECT_EQ(State()["events"], json(events));
    EXPECT_EQ(State()["errors"], json::array());
  }
  // An id that matches no reminder is recorded as an error and adds no opened event, but the
  // reminders are still cancelled and rescheduled.
  Relaunch(4321);
  ASSERT_EQ(Run("launch\nsettle\nwait 1\n"), 0) << err_.str();
  EXPECT_EQ(State()["errors"], json::array({"Notification id of 4321 is not a valid one."}));
  EXPECT_EQ(State()["events"], json({"main_screen", "notifications_cancelled", "notifications_rescheduled"}));
}

TEST_F(ServicesSceneTest, ThreeFinishedGamesAreListedBestFirstWithTheirLevels) {
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\n"), 0) << err_.str();
  std::vector<std::pair<int, int>> games;  // score, level
  for (int game = 0; game < 3; ++game) {
    // The revive count is set to 0 again for every game, and the expect makes the script fail if
    // 3000 bot moves do not reach the end of the game.
    ASSERT_EQ(Run("prefs set BlocksRevivesKey int 0\nbot 3000\nexpect panels.noMoreMoves == true\ntap revive-no\nsettle\n"), 0)
        << err_.str();
    // The rating prompt may come up before the score panel, so it is dismissed only when it is
    // there.
    if (State()["panels"]["rateUs"] == true) {
      ASSERT_EQ(Run("tap rate-later\nsettle\n"), 0) << err_.str();
    }
    ASSERT_EQ(State()["panels"]["score"], true);
    // Score and level are read while the score panel is up, before play-again starts another game.
    games.emplace_back(State()["score"].get<int>(), State()["level"].get<int>());
    ASSERT_EQ(Run("tap play-again\nsettle\n"), 0) << err_.str();
  }
  // A stable sort keeps games with equal scores in the order they were played, so a tie is
  // expected to list the earlier game first.
  std::stable_sort(games.begin(), games.end(), [](auto a, auto b) { return a.first > b.first; });
  const json board = State()["leaderboard"]["blocks"];
  ASSERT_EQ(board.size(), 3u) << board.dump();
  for (size_t i = 0; i < games.size(); ++i) {
    EXPECT_EQ(board[i]["score"], games[i].first) << i;
    EXPECT_EQ(board[i]["level"], games[i].second) << i;
    EXPECT_EQ(board[i]["date"].get<std::string>().size(), 10u);
  }
  EXPECT_EQ(State()["leaderboard"]["hex"], json::array());
}

TEST_F(ServicesSceneTest, SettleStopsAtTheRatingPromptLikeAtTheOtherEndPanels) {
  std::string board;
  // Fills the 50 cells where x + y is even. Every empty cell then has only filled neighbours, so
  // the Single dropped on (1, 0) fits, and afterwards neither Line2 finds two free cells side by
  // side.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      if ((x + y) % 2 == 0) board += "debug board " + std::to_string(x) + " " + std::to_string(y) + " 1 0\n";
  ASSERT_EQ(Run("prefs set GamesPlayed int 1\nprefs set BlocksRevivesKey int 0\nlaunch\nsettle\ntap blocks\nsettle\n" + board +
                "debug tray 0 Single\ndebug tray 1 Line2\ndebug tray 2 Line2\ndrag 0 1 0\nsettle\n"
                "expect panels.noMoreMoves == true\n"),
            0)
      << err_.str();
  const double before = State()["time"].get<double>();
  ASSERT_EQ(Run("tap revive-no\nsettle\nexpect panels.rateUs == true\n"), 0) << err_.str();
  // The prompt waits on the player: settle ends once its fade is over, not after its 30 seconds.
  EXPECT_LT(State()["time"].get<double>() - before, 2.0);
}

}  // namespace
