/*
 * Checks what one analytics event leaves behind in three places: a log line, a name in the list
 * held in memory, and a JSON line in the events file. The manager is driven through static calls,
 * so its game mode, list and file carry over between calls, and the fixture puts them back to a
 * known start before each test. Tests send events, capture the log with LinesDuring, then read the
 * file back through FileLines, which flushes before reading. Later tests cover file rotation,
 * failed writes, the bounded list, the writer thread, the collection switch and the stored session
 * recording decision.
 */
#include "game/services/AnalyticsManager.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "game/PrefsFixture.h"
#include "game/base/GameData.h"
#include "game/services/AnalyticsFile.h"

using Vantile::AnalyticsManager;
using Vantile::GameEvents;

namespace {

struct AnalyticsTest : testutil::PrefsFixture {
  void SetUp() override {
    PrefsFixture::SetUp();
    AnalyticsManager::ClearSentEvents();
    AnalyticsManager::SendEvent(GameEvents::play_blocks_game);  // back to the blocks mode
    // The mode can only be set by sending an event, so that event is wiped again here and from the
    // file below. Otherwise play_blocks_game would be the first entry in every test.
    AnalyticsManager::ClearSentEvents();
    std::remove(AnalyticsManager::EventsFilePath().c_str());
  }
  // Returns one JSON value per line, or an empty vector when the file does not exist, because
  // getline then fails at once.
  std::vector<nlohmann::json> FileLines() {
    std::vector<nlohmann::json> out;
    AnalyticsManager::FlushEvents();  // the writer thread may still hold the last lines
    std::ifstream in(AnalyticsManager::EventsFilePath());
    // With exceptions off, a damaged line becomes a discarded value instead of throwing, so it
    // still counts as a line and the test can report its position.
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
  // Comparing the whole object also shows that an event without parameters carries no other key.
  EXPECT_EQ(file[0], nlohmann::json({{"event", "drop_block"}}));
  EXPECT_EQ(file[1]["event"], "APP_BACKGROUNDED");
}

TEST_F(AnalyticsTest, EndAndRestartEventsAreNamedByTheModeOfTheLastGameStarted) {
  struct Case {
    GameEvents before;
    GameEvents sent;
    const char* name;
  };
  // End and restart events follow the mode and ignore the variant that was sent: after
  // play_hex_game, restart_blocks_game goes out as restart_hex_game. The last row shows that other
  // events keep their own name. The spellings are uneven, "ends_blocks_game" but "end_hex_game",
  // and must stay so.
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
  // SetUp left the blocks game as the last one started, so the "hex" expected below depends on
  // this call.
  GridManagerScript::SetIsHexGrid(true);
  AnalyticsManager::LevelUp(4, "00:03:12");
  auto file = FileLines();
  ASSERT_EQ(file.size(), 1u);
  EXPECT_EQ(file[0]["event"], "level_completed");
  EXPECT_EQ(file[0]["params"]["game"], "hex");
  EXPECT_EQ(file[0]["params"]["level"], 4);
  EXPECT_EQ(file[0]["params"]["time_to_complete"], "00:03:12");
}

// How the two threads interleave differs from run to run, so the file is compared with the list
// entry by entry and not with a fixed sequence. This holds only if an event takes the same place
// in both.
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
    // Two lines mixed together would not parse. The ASSERT stops here because indexing a discarded
    // value by key throws.
    ASSERT_FALSE(file[i].is_discarded()) << "line " << i;
    EXPECT_EQ(file[i]["event"], sent[i]);
  }
}

// The window is found by going back one calendar month from the first date, and its edge still
// counts as inside. From March 31 the day is cut to the end of February, giving February 29 in
// 2024. Counting forward from February 29 would give March 29 instead and break the third case.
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
  // Still a single entry: the copy must not send main_screen a second time before it goes.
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
    // The first byte is '0' or '1' by round, so the two full files differ and a stale older file
    // from round 0 fails the comparison in round 1.
    full[0] = static_cast<char>('0' + round);
    // The temporary stream closes at the end of this statement, so the full file is on disk before
    // the next event is sent.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << full;
    AnalyticsManager::SendEvent(GameEvents::drop_block);
    AnalyticsManager::SendEvent(GameEvents::drop_hex);
    AnalyticsManager::FlushEvents();
    std::ifstream kept(path + ".1", std::ios::binary);
    older.assign(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>());
    EXPECT_EQ(older.size(), full.size());
    // EXPECT_TRUE on the comparison keeps a failure from printing both files in full.
    EXPECT_TRUE(older == full);  // the second round replaces the first round's older file
    auto file = FileLines();
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file[0]["event"], "drop_block");
  }
  std::remove((path + ".1").c_str());
}

TEST_F(AnalyticsTest, AFailedWriteOfTheEventsFileIsLoggedOnce) {
  const std::string path = AnalyticsManager::EventsFilePath();
  // A directory in the file's place makes each open fail. It can only be created because SetUp
  // removed the events file.
  ASSERT_TRUE(std::filesystem::create_directory(path));  // no file can be opened there
  std::vector<std::string> lines = LinesDuring([] {
    for (int i = 0; i < 3; ++i) AnalyticsManager::SendEvent(GameEvents::drop_block);
    AnalyticsManager::FlushEvents();
  });
  std::filesystem::remove(path);
  // Takes out the three ordinary event lines, leaving only the report of the failed write, which
  // must name the path.
  std::erase(lines, "[ANALYTICS] Event drop_block");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
  EXPECT_EQ(AnalyticsManager::SentEvents().size(), 3u);  // still counted and in the log
  AnalyticsManager::SendEvent(GameEvents::drop_hex);
  // Writing resumes once the path is free, and the three events that failed are not written later.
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
    // Turns a place in the kept list into the number of the send: with 5 sent and 3 kept, place 0
    // is send 2 and place 2 is send 4, the last.
    const size_t i = sent - kept.size() + k;
    EXPECT_EQ(kept[k], i % 2 == 0 ? "drop_block" : "drop_hex") << k;
  }
  std::remove((AnalyticsManager::EventsFilePath() + ".1").c_str());
}

}  // namespace

namespace {

// The table is indexed by enum value, so a new or moved event needs the same change here. It holds
// the blocks names; values 2, 5 and 7 share the end name and 3, 8 and 9 the restart name, and the
// hex pass swaps just those two.
TEST_F(AnalyticsTest, EveryEventIsSentUnderItsNameInEitherMode) {
  // By value, in the blocks mode and then in the hex mode (the end and restart events follow it).
  const char* blocks[Vantile::GameEventsCount] = {
      "main_screen", "play_blocks_game", "ends_blocks_game", "restart_blocks_game", "play_hex_game",
      "ends_blocks_game", "unlock_skin", "ends_blocks_game", "restart_blocks_game", "restart_blocks_game",
      "drop_block", "drop_hex", "complete_line_block", "complete_line_hex", "no_more_moves_block",
      "no_more_moves_hex", "dismiss_save_score", "close_app", "APP_BACKGROUNDED", "unable_to_load_ad_video",
      "blocks_loading_started", "blocks_loading_finished", "blocks_saving_started", "blocks_saving_finished",
      "hex_loading_started", "hex_loading_finished", "hex_saving_started", "hex_saving_finished", "rate",
      "remind_later_rate", "refuse_rate", "rate_end_of_game", "revive", "opened_push_notification_survive",
      "opened_push_notification_mind", "opened_push_notification_continue", "opened_push_notification_high_score",
      "opened_push_notification_test", "notifications_cancelled", "notifications_rescheduled",
      "loaded_level_by_score"};
  for (int hex = 0; hex < 2; ++hex)
    for (int value = 0; value < Vantile::GameEventsCount; ++value) {
      const auto e = static_cast<GameEvents>(value);
      // Sending play_* switches the mode; only the others are checked against a fixed mode.
      if (e == GameEvents::play_blocks_game || e == GameEvents::play_hex_game) continue;
      // Sent before LinesDuring starts, so its own log line is not captured with the event under
      // test.
      AnalyticsManager::SendEvent(hex ? GameEvents::play_hex_game : GameEvents::play_blocks_game);
      std::string expected = blocks[value];
      if (hex && expected == "ends_blocks_game") expected = "end_hex_game";
      if (hex && expected == "restart_blocks_game") expected = "restart_hex_game";
      SCOPED_TRACE(std::to_string(value) + (hex ? " hex" : " blocks"));
      const std::vector<std::string> lines = LinesDuring([e] { AnalyticsManager::SendEvent(e); });
      EXPECT_EQ(lines, std::vector<std::string>{"[ANALYTICS] Event " + expected});
      EXPECT_EQ(AnalyticsManager::SentEvents().back(), expected);
    }
}

TEST_F(AnalyticsTest, TheWriterThreadKeepsEveryLineInOrderWithoutTheCallerWaiting) {
  Vantile::AnalyticsFile::SetSynchronous(false);
  for (int i = 0; i < 300; ++i) AnalyticsManager::SendEvent(i % 2 ? GameEvents::drop_hex : GameEvents::drop_block);
  auto file = FileLines();  // flushes the writer first
  // Restored before the first ASSERT, since a failing one leaves the test at once and later tests
  // would run with the writer thread.
  Vantile::AnalyticsFile::SetSynchronous(true);
  ASSERT_EQ(file.size(), 300u);
  for (size_t i = 0; i < file.size(); ++i) EXPECT_EQ(file[i]["event"], i % 2 ? "drop_hex" : "drop_block") << i;
}

TEST_F(AnalyticsTest, CollectionTurnedOffLogsEventsButWritesNoFile) {
  AnalyticsManager::SetCollectionEnabled(false);
  const auto lines = LinesDuring([] { AnalyticsManager::SendEvent(GameEvents::drop_block); });
  AnalyticsManager::SetCollectionEnabled(true);
  EXPECT_EQ(lines, std::vector<std::string>{"[ANALYTICS] Event drop_block"});
  EXPECT_TRUE(FileLines().empty());
  AnalyticsManager::SendEvent(GameEvents::drop_hex);
  // One line, not two: the event sent while collection was off is dropped, not held back.
  EXPECT_EQ(FileLines().size(), 1u);
}

}  // namespace

namespace {

TEST_F(AnalyticsTest, TheSessionRecordingDecisionIsStoredAndLogged) {
  using engine::PlayerPrefs;
  using Vantile::GameData;
  struct Case {
    const char* what;
    int legacyHighScore;       // 0: none stored
    int allowedFlag;           // -1: none stored
    const char* lastUpdate;    // nullptr: this start is the update (a new version)
    const char* expectedLine;  // the decision's log line, nullptr for none
    int flagAfter;             // -1: still none
  };
  const Case cases[] = {
      {"fresh install", 0, -1, nullptr, "Session recording started", 1},
      {"player from before the update", 500, -1, nullptr, nullptr, -1},
      {"once allowed stays allowed", 500, 1, nullptr, "Session recording started", 1},
      {"update more than a month ago", 0, 1, "2020-01-01 00:00:00",
       "Session recording not started: the last update is outside the recording window", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::DeleteAll();
    if (c.legacyHighScore) PlayerPrefs::SetInt("highScore", c.legacyHighScore);
    if (c.allowedFlag >= 0) PlayerPrefs::SetInt(AnalyticsManager::KeyRecordingAllowed, c.allowedFlag);
    if (c.lastUpdate) {
      // A cached version equal to the running one means this start is no update, so the old date
      // below is the one judged.
      GameData::SetAppVersionCache(engine::Application::version());
      GameData::SetLastRecordingUpdateDate(c.lastUpdate);
    }
    engine::GameObject* object = world.CreateGameObject("analytics");
    const auto lines = LinesDuring([&] {
      object->AddComponent<AnalyticsManager>();
      loop.RunFrames(1);
    });
    bool started = false, logged = false;
    for (const auto& line : lines) {
      started = started || line.starts_with("Session recording started");
      if (c.expectedLine) logged = logged || line.starts_with(c.expectedLine);
    }
    // The refusal line begins "Session recording not started", so it does not match the prefix and
    // started stays false for it.
    EXPECT_EQ(started, c.expectedLine != nullptr && std::string(c.expectedLine) == "Session recording started");
    if (c.expectedLine) {
      EXPECT_TRUE(logged) << c.expectedLine;
    }
    // In the last case the flag stays 1 although recording did not start: the permission and the
    // window are separate conditions.
    EXPECT_EQ(PlayerPrefs::HasKey(AnalyticsManager::KeyRecordingAllowed) ? PlayerPrefs::GetInt(AnalyticsManager::KeyRecordingAllowed) : -1,
              c.flagAfter);
    EXPECT_EQ(GameData::AppVersionCache(), engine::Application::version());
    // The manager must be gone before the next case, or the new one would be treated as a copy and
    // destroyed.
    world.Destroy(object);
    loop.RunFrames(1);
  }
}

}  // namespace
