/*
 * Checks how the game's settings are read from and written to PlayerPrefs, with good, missing and
 * bad stored values. A test plants raw values in the store, calls the GameData getter or setter,
 * under LinesDuring where log lines matter, and compares the answer and often what the store holds
 * afterwards. A bad integer setting is logged once and overwritten, so a second read is quiet. The
 * unlocked skins differ: they are kept in memory and pick up changed store texts when
 * LoadUnlockedSkins runs. The revive count uses the key of the current board mode.
 */
#include "game/base/GameData.h"

#include <climits>
#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "game/PrefsFixture.h"

using engine::PlayerPrefs;
using Vantile::GameData;

namespace {

struct GameDataTest : testutil::PrefsFixture {};

struct IntCase {
  const char* key;
  int (*get)();
  int defaultValue;
};

TEST_F(GameDataTest, IntegerSettingsReadTheirKeyAndDefault) {
  const IntCase cases[] = {
      {"GamesPlayed", &GameData::GamesPlayed, 0},
      {"AskedToRateAtGame", &GameData::AskedToRateAtGame, 0},
      {"SelectedSkin", &GameData::SelectedSkin, 0},
      {"BlocksRevivesKey", &GameData::CurrentGameModeReviveCount, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.get(), c.defaultValue);
    // The 2 differs from both defaults in the table, 0 and 3, so it can come from the store alone.
    PlayerPrefs::SetInt(c.key, 2);
    EXPECT_EQ(c.get(), 2);
  }
}

struct BoolCase {
  const char* key;
  bool (*get)();
  void (*set)(bool);
};

TEST_F(GameDataTest, BooleansAreTrueExactlyAtOneAndWrittenAsOneOrZero) {
  const BoolCase cases[] = {
      {"RatedGame", &GameData::RatedGame, &GameData::SetRatedGame},
      {"DeclinedGameRate", &GameData::DeclinedGameRate, &GameData::SetDeclinedGameRate},
      {"BlocksGamePlayedBefore", &GameData::BlocksGamePlayedBefore, &GameData::SetBlocksGamePlayedBefore},
      {"HexGamePlayedBefore", &GameData::HexGamePlayedBefore, &GameData::SetHexGamePlayedBefore},
      {"BackgroundColor", &GameData::LightColorMode, &GameData::SetLightColorMode},
      {"PlayedTutorial", &GameData::PlayedBlocksTutorial, &GameData::SetPlayedBlocksTutorial},
      {"PlayedHexTutorial", &GameData::PlayedHexTutorial, &GameData::SetPlayedHexTutorial},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_FALSE(c.get());
    // A stored 2 must read as false: a getter written as != 0 would fail here.
    PlayerPrefs::SetInt(c.key, 2);
    EXPECT_FALSE(c.get());
    PlayerPrefs::SetInt(c.key, 1);
    EXPECT_TRUE(c.get());
    c.set(false);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 0);
    c.set(true);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1);
  }
}

TEST_F(GameDataTest, BadStoredTextIsLoggedOnceAndReplacedByTheDefault) {
  PlayerPrefs::SetString("SelectedSkin", "blue");
  PlayerPrefs::SetString("GamesPlayed", "12");  // integer text is still a number
  // Empty text is not the same as no key: it still gives the default 3, but it costs a log line.
  PlayerPrefs::SetString("BlocksRevivesKey", "");
  PlayerPrefs::SetFloat("RatedGame", 1.0f);
  std::vector<std::string> lines = LinesDuring([] {
    EXPECT_EQ(GameData::SelectedSkin(), 0);
    EXPECT_EQ(GameData::GamesPlayed(), 12);
    EXPECT_EQ(GameData::CurrentGameModeReviveCount(), 3);
    EXPECT_FALSE(GameData::RatedGame());
  });
  // One line each for "blue", the empty text and the float; "12" passes in silence.
  EXPECT_EQ(lines.size(), 3u);
  for (const auto& l : lines) EXPECT_NE(l.find("not an integer"), std::string::npos) << l;
  // Replaced in the store: the second read is quiet.
  EXPECT_TRUE(LinesDuring([] {
    (void)GameData::SelectedSkin();
    (void)GameData::RatedGame();
  }).empty());
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedSkin", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("GamesPlayed", -1), 12);
}

TEST_F(GameDataTest, OutOfRangeValuesNeverReachCallers) {
  PlayerPrefs::SetInt("SelectedSkin", -4);
  PlayerPrefs::SetInt("GamesPlayed", -1);
  // The level message has -1 as its lowest value, so -5 comes back as -1, while the skin and the
  // games count come back as 0.
  PlayerPrefs::SetInt("B7", -5);
  std::vector<std::string> lines = LinesDuring([] {
    EXPECT_EQ(GameData::SelectedSkin(), 0);
    EXPECT_EQ(GameData::GamesPlayed(), 0);
    EXPECT_EQ(GameData::GetLastShownBlocksLevelMessage(7), -1);
  });
  EXPECT_EQ(lines.size(), 3u);
}

TEST_F(GameDataTest, ARevivesStockAboveTheStartingCountIsKeptWithoutAWord) {
  PlayerPrefs::SetInt("BlocksRevivesKey", 99);
  EXPECT_TRUE(LinesDuring([] { EXPECT_EQ(GameData::CurrentGameModeReviveCount(), 99); }).empty());
  EXPECT_EQ(PlayerPrefs::GetInt("BlocksRevivesKey", -1), 99);
  // A large count is kept, but a negative one becomes 0, the nearest allowed value, and not the
  // starting count 3.
  PlayerPrefs::SetInt("BlocksRevivesKey", -2);
  EXPECT_EQ(LinesDuring([] { EXPECT_EQ(GameData::CurrentGameModeReviveCount(), 0); }).size(), 1u);
}

TEST_F(GameDataTest, ReviveCountFollowsTheBoardMode) {
  EXPECT_EQ(GameData::CurrentGameModeReviveCount(), 3);
  GridManagerScript::SetIsHexGrid(true);
  GameData::SetCurrentGameModeReviveCount(1);
  EXPECT_EQ(PlayerPrefs::GetInt("HexRevivesKey", -1), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("BlocksRevivesKey"));
  EXPECT_EQ(GameData::CurrentGameModeReviveCount(), 1);
  GridManagerScript::SetIsHexGrid(false);
  EXPECT_EQ(GameData::CurrentGameModeReviveCount(), 3);
  GridManagerScript::SetIsHexGrid(true);
  GameData::ResetCurrentGameModeReviveCount();
  EXPECT_EQ(PlayerPrefs::GetInt("HexRevivesKey", -1), 3);
}

TEST_F(GameDataTest, IncreaseGamesPlayedFromNoKeyStoresOne) {
  GameData::IncreaseGamesPlayed();
  EXPECT_EQ(PlayerPrefs::GetInt("GamesPlayed", -1), 1);
  GameData::IncreaseGamesPlayed();
  EXPECT_EQ(GameData::GamesPlayed(), 2);
}

TEST_F(GameDataTest, GamesPlayedStopsAtTheLargestCount) {
  PlayerPrefs::SetInt("GamesPlayed", INT_MAX);
  // The count has to stay put here, since adding one to INT_MAX overflows a signed int, which is
  // undefined in C++.
  GameData::IncreaseGamesPlayed();
  EXPECT_EQ(PlayerPrefs::GetInt("GamesPlayed", -1), INT_MAX);
  EXPECT_EQ(GameData::GamesPlayed(), INT_MAX);
}

TEST_F(GameDataTest, IntegerTextBeyondAnIntIsLoggedAndClampedToTheNearestSoundValue) {
  struct Case {
    const char* key;
    const char* text;
    int (*get)();
    int expected;
  };
  // Text beyond int's range gives the nearest bound: INT_MAX above, and below it the setting's own
  // minimum 0 instead of INT_MIN. The last number is 2^64 - 1, which would turn into -1 if it were
  // forced into a signed 64-bit integer.
  const Case cases[] = {
      {"GamesPlayed", "99999999999", &GameData::GamesPlayed, INT_MAX},
      {"GamesPlayed", "-99999999999", &GameData::GamesPlayed, 0},
      {"BlocksRevivesKey", "99999999999", &GameData::CurrentGameModeReviveCount, INT_MAX},
      {"SelectedSkin", "18446744073709551615", &GameData::SelectedSkin, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.text);
    PlayerPrefs::SetString(c.key, c.text);
    std::vector<std::string> lines = LinesDuring([&] { EXPECT_EQ(c.get(), c.expected); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("out of range"), std::string::npos) << lines[0];
    EXPECT_TRUE(LinesDuring([&] { EXPECT_EQ(c.get(), c.expected); }).empty());
  }
}

TEST_F(GameDataTest, LevelMessageKeysByModeWithDefaultMinusOne) {
  EXPECT_EQ(GameData::GetLastShownBlocksLevelMessage(7), -1);
  // The key is a mode letter and the level, so level 7 has separate entries for the two modes and
  // level 8 keeps its default.
  GameData::SetLastShownBlocksLevelMessage(7, 2);
  GameData::SetLastShownHexLevelMessage(7, 4);
  EXPECT_EQ(PlayerPrefs::GetInt("B7", 0), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("H7", 0), 4);
  EXPECT_EQ(GameData::GetLastShownHexLevelMessage(7), 4);
  EXPECT_EQ(GameData::GetLastShownHexLevelMessage(8), -1);
}

TEST_F(GameDataTest, SkinListMergesTheLegacyBooleansWithoutWritingThem) {
  PlayerPrefs::SetString("UnlockedSkinsNew", "[2]");
  PlayerPrefs::SetString("UnlockedSkins", "[false,true,true]");
  // The new list comes first, then the indexes that are true in the old one: 2, then 1, with the
  // second 2 dropped. Loading changes the list in memory and leaves the stored text alone.
  GameData::LoadUnlockedSkins();
  EXPECT_EQ(GameData::UnlockedSkins(), (std::vector<int>{2, 1}));
  EXPECT_EQ(PlayerPrefs::GetString("UnlockedSkinsNew"), "[2]");
  GameData::UnlockSkin(2);  // already there: nothing written
  EXPECT_EQ(PlayerPrefs::GetString("UnlockedSkinsNew"), "[2]");
  // Adding a new skin writes the whole merged list, so skin 1 from the old list reaches the new
  // key at this point.
  GameData::UnlockSkin(3);
  EXPECT_EQ(PlayerPrefs::GetString("UnlockedSkinsNew"), "[2,1,3]");
  EXPECT_EQ(PlayerPrefs::GetString("UnlockedSkins"), "[false,true,true]");
  EXPECT_TRUE(GameData::HasSkinUnlocked(1));
  EXPECT_FALSE(GameData::HasSkinUnlocked(0));
}

TEST_F(GameDataTest, SkinListMergeKeepsFirstSeenOrderAndDropsRepeats) {
  struct Case {
    const char* fresh;
    const char* legacy;
    std::vector<int> merged;
  };
  // In the fifth case "[2,2]" gives 2 once, the old list then adds 0 and 1, its index 2 is a
  // repeat and its index 3 is false: 2, 0, 1.
  const Case cases[] = {
      {"", "", {}},
      {"[3,1,3,0,1]", "", {3, 1, 0}},
      {"", "[true,false,true]", {0, 2}},
      {"[2]", "[false,true,true]", {2, 1}},
      {"[2,2]", "[true,true,true,false]", {2, 0, 1}},
      {"[5,0]", "[true]", {5, 0}},
      {"[]", "[false,false]", {}},
      {"[7,4]", "[false,false,false,false,true,true,false,true]", {7, 4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fresh) + " + " + c.legacy);
    PlayerPrefs::SetString("UnlockedSkinsNew", c.fresh);
    PlayerPrefs::SetString("UnlockedSkins", c.legacy);
    GameData::LoadUnlockedSkins();
    EXPECT_EQ(GameData::UnlockedSkins(), c.merged);
  }
}

TEST_F(GameDataTest, UnreadableSkinListsAreTreatedAsAbsent) {
  // One bad element spoils its whole list: "[1,"x"]" does not yield skin 1, and "[true,"x"]" does
  // not yield skin 0. The two lists are judged apart, so the old "[true]" still counts beside the
  // broken "[1,".
  const std::pair<const char*, const char*> cases[] = {
      {"[1,", "[true]"}, {"{\"a\":1}", "[1,2]"}, {"[1,\"x\"]", "nope"}, {"[-3]", "[true,\"x\"]"}};
  for (const auto& [fresh, legacy] : cases) {
    SCOPED_TRACE(fresh);
    PlayerPrefs::SetString("UnlockedSkinsNew", fresh);
    PlayerPrefs::SetString("UnlockedSkins", legacy);
    GameData::LoadUnlockedSkins();
    const bool legacyReadable = std::string(legacy) == "[true]";
    EXPECT_EQ(GameData::UnlockedSkins(), legacyReadable ? std::vector<int>{0} : std::vector<int>{});
  }
}

TEST_F(GameDataTest, RecordingDateReadsBackWhatWasWrittenAndTodayOtherwise) {
  EXPECT_EQ(GameData::LastRecordingUpdateDate(), GameData::TodayText());
  EXPECT_TRUE(GameData::IsValidDateText(GameData::TodayText()));
  GameData::SetLastRecordingUpdateDate("2023-02-28 00:00:00");
  EXPECT_EQ(GameData::LastRecordingUpdateDate(), "2023-02-28 00:00:00");
  // This text has a different layout from the accepted one; the next has the right layout but
  // names a day that does not exist, February 30. Both fall back to today.
  PlayerPrefs::SetString("last-update-date", "31/02/2023");
  EXPECT_EQ(GameData::LastRecordingUpdateDate(), GameData::TodayText());
  PlayerPrefs::SetString("last-update-date", "2023-02-30 00:00:00");
  EXPECT_EQ(GameData::LastRecordingUpdateDate(), GameData::TodayText());
}

}  // namespace
