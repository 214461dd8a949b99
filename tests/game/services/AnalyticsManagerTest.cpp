#include "game/services/AnalyticsManager.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <nlohmann/json.hpp>

#include "game/PrefsFixture.h"

using Vantile::AnalyticsManager;
using Vantile::GameEvents;

namespace {

struct AnalyticsTest : testutil::PrefsFixture {
  void SetUp() override {
    PrefsFixture::SetUp();
    AnalyticsManager::ClearSentEvents();
    AnalyticsManager::SendEvent(GameEvents::play_blocks_game);  // back to the blocks mode
    AnalyticsManager::ClearSentEvents();
    std::remove(AnalyticsManager::EventsFilePath().c_str());
  }
  std::vector<nlohmann::json> FileLines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(AnalyticsManager::EventsFilePath());
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
  }
};

TEST_F(AnalyticsTest, EveryEventWritesOneLogLineOneFileLineAndOneListEntry) {
  std::vector<std::string> lines = LinesDuring([] {
    AnalyticsManager::SendEvent(GameEvents::drop_block);
    AnalyticsManager::SendEvent(GameEvents::app_backgrounded);
  });
  EXPECT_EQ(lines, (std::vector<std::string>{"[ANALYTICS] Event drop_block", "[ANALYTICS] Event APP_BACKGROUNDED"}));
  EXPECT_EQ(AnalyticsManager::SentEvents(), (std::vector<std::string>{"drop_block", "APP_BACKGROUNDED"}));
  auto file = FileLines();
  ASSERT_EQ(file.size(), 2u);
  EXPECT_EQ(file[0], nlohmann::json({{"event", "drop_block"}}));
  EXPECT_EQ(file[1]["event"], "APP_BACKGROUNDED");
}

TEST_F(AnalyticsTest, EndAndRestartEventsAreNamedByTheModeOfTheLastGameStarted) {
  struct Case {
    GameEvents before;
    GameEvents sent;
    const char* name;
  };
  const Case cases[] = {
      {GameEvents::play_blocks_game, GameEvents::restart_game, "restart_blocks_game"},
      {GameEvents::play_hex_game, GameEvents::restart_game, "restart_hex_game"},
      {GameEvents::play_hex_game, GameEvents::restart_blocks_game, "restart_hex_game"},
      {GameEvents::play_hex_game, GameEvents::end_game, "end_hex_game"},
      {GameEvents::play_blocks_game, GameEvents::end_hex_game, "ends_blocks_game"},
      {GameEvents::play_hex_game, GameEvents::hex_saving_started, "hex_saving_started"},
  };
  for (const auto& c : cases) {
    AnalyticsManager::SendEvent(c.before);
    AnalyticsManager::ClearSentEvents();
    AnalyticsManager::SendEvent(c.sent);
    EXPECT_EQ(AnalyticsManager::SentEvents(), std::vector<std::string>{c.name});
  }
}

TEST_F(AnalyticsTest, LevelCompletedCarriesItsParameters) {
  GridManagerScript::SetIsHexGrid(true);
  AnalyticsManager::LevelUp(4, "00:03:12");
  auto file = FileLines();
  ASSERT_EQ(file.size(), 1u);
  EXPECT_EQ(file[0]["event"], "level_completed");
  EXPECT_EQ(file[0]["params"]["game"], "hex");
  EXPECT_EQ(file[0]["params"]["level"], 4);
  EXPECT_EQ(file[0]["params"]["time_to_complete"], "00:03:12");
}

TEST_F(AnalyticsTest, EventsFromTwoThreadsAreAllKeptWholeAndInFileOrder) {
  constexpr int PerThread = 200;
  auto send = [](GameEvents e) {
    for (int i = 0; i < PerThread; ++i) AnalyticsManager::SendEvent(e);
  };
  std::thread saver(send, GameEvents::blocks_saving_started);
  send(GameEvents::drop_block);
  saver.join();
  const auto sent = AnalyticsManager::SentEvents();
  ASSERT_EQ(sent.size(), 2u * PerThread);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "blocks_saving_started"), PerThread);
  auto file = FileLines();
  ASSERT_EQ(file.size(), sent.size());
  for (size_t i = 0; i < file.size(); ++i) {
    ASSERT_FALSE(file[i].is_discarded()) << "line " << i;
    EXPECT_EQ(file[i]["event"], sent[i]);
  }
}

TEST_F(AnalyticsTest, RecordingWindowIsOneCalendarMonth) {
  EXPECT_FALSE(AnalyticsManager::IsOutsideRecordingWindow("2024-03-15 00:00:00", "2024-02-15 00:00:00"));
  EXPECT_TRUE(AnalyticsManager::IsOutsideRecordingWindow("2024-03-15 00:00:00", "2024-02-14 23:00:00"));
  EXPECT_FALSE(AnalyticsManager::IsOutsideRecordingWindow("2024-03-31 00:00:00", "2024-02-29 00:00:00"));
  EXPECT_TRUE(AnalyticsManager::IsOutsideRecordingWindow("2024-03-31 00:00:00", "2024-02-28 00:00:00"));
}

TEST_F(AnalyticsTest, FirstManagerSendsMainScreenAndLaterCopiesAreDestroyed) {
  auto* first = world.CreateGameObject("analytics")->AddComponent<AnalyticsManager>();
  loop.RunFrames(1);
  EXPECT_EQ(AnalyticsManager::Instance(), first);
  EXPECT_EQ(AnalyticsManager::SentEvents(), std::vector<std::string>{"main_screen"});
  EXPECT_TRUE(AnalyticsManager::SessionRecording());  // fresh install, no legacy high score
  world.CreateGameObject("copy")->AddComponent<AnalyticsManager>();
  loop.RunFrames(2);
  EXPECT_EQ(AnalyticsManager::Instance(), first);
  EXPECT_EQ(world.FindObjectsOfType<AnalyticsManager>().size(), 1u);
  EXPECT_EQ(AnalyticsManager::SentEvents(), std::vector<std::string>{"main_screen"});
}

TEST_F(AnalyticsTest, TheEventsFileRotatesIntoOneOlderFilePastItsLimit) {
  const std::string path = AnalyticsManager::EventsFilePath();
  std::remove((path + ".1").c_str());
  std::string older;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // A file at the limit (as left by a long run) is moved aside whole before the next line.
    std::string full(AnalyticsManager::EventsFileMaxBytes, 'x');
    full.back() = '\n';
    full[0] = static_cast<char>('0' + round);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << full;
    AnalyticsManager::SendEvent(GameEvents::drop_block);
    AnalyticsManager::SendEvent(GameEvents::drop_hex);
    std::ifstream kept(path + ".1", std::ios::binary);
    older.assign(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>());
    EXPECT_EQ(older.size(), full.size());
    EXPECT_TRUE(older == full);  // the second round replaces the first round's older file
    auto file = FileLines();
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file[0]["event"], "drop_block");
  }
  std::remove((path + ".1").c_str());
}

TEST_F(AnalyticsTest, AFailedWriteOfTheEventsFileIsLoggedOnce) {
  const std::string path = AnalyticsManager::EventsFilePath();
  ASSERT_TRUE(std::filesystem::create_directory(path));  // no file can be opened there
  std::vector<std::string> lines = LinesDuring([] {
    for (int i = 0; i < 3; ++i) AnalyticsManager::SendEvent(GameEvents::drop_block);
  });
  std::filesystem::remove(path);
  std::erase(lines, "[ANALYTICS] Event drop_block");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
  EXPECT_EQ(AnalyticsManager::SentEvents().size(), 3u);  // still counted and in the log
  AnalyticsManager::SendEvent(GameEvents::drop_hex);
  EXPECT_EQ(FileLines().size(), 1u);
}

// A long session (thousands of games in one process) keeps the newest names and lets the
// oldest go, instead of holding every event it ever sent.
TEST_F(AnalyticsTest, TheListKeepsTheNewestEventsAndStaysBounded) {
  const size_t sent = 3 * AnalyticsManager::SentEventsKept + 5;
  for (size_t i = 0; i < sent; ++i)
    AnalyticsManager::SendEvent(i % 2 == 0 ? GameEvents::drop_block : GameEvents::drop_hex);
  const std::vector<std::string> kept = AnalyticsManager::SentEvents();
  ASSERT_GE(kept.size(), AnalyticsManager::SentEventsKept);
  EXPECT_LT(kept.size(), 2 * AnalyticsManager::SentEventsKept);
  // In order, ending with the last one sent.
  for (size_t k = 0; k < kept.size(); ++k) {
    const size_t i = sent - kept.size() + k;
    EXPECT_EQ(kept[k], i % 2 == 0 ? "drop_block" : "drop_hex") << k;
  }
  std::remove((AnalyticsManager::EventsFilePath() + ".1").c_str());
}

}  // namespace
