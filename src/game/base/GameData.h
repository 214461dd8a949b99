#pragma once
// Names the settings and counters kept between runs in the preference store, as static
// properties; keeps the unlocked-skin list and the in-memory "a game is being played" flag, and
// the colours of the light and dark modes. Booleans are stored as 1 and 0 and read true only at 1.
// A stored value of the wrong type is logged and replaced by the default (integer text keeps its
// number); one out of its range is logged and replaced by the nearest value in range.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/System.h"

namespace Vantile {

// The stored settings' events, kept by the world running the game: the screens that show a
// stored value listen here instead of being called from below.
class GameDataEvents : public engine::System {
 public:
  // Raised after the current board kind's revive count is stored.
  engine::Event<> OnReviveCountStored;
};

class GameData : public engine::Component {
 public:
  static constexpr int StartingRevivesCount = 3;
  static constexpr engine::Color LightColor{1, 1, 1, 1};
  static constexpr engine::Color DarkColor{0.1f, 0.1f, 0.1f, 1};
  // True while a game is played on the gameplay screen (not stored).
  static inline bool PlayingGame = false;

  static int GamesPlayed();
  static void SetGamesPlayed(int value);
  // Adds one, up to the largest int.
  static void IncreaseGamesPlayed();
  // A high score kept under `key` (0 when missing). One kept as text or as a float (by an older
  // version or another program) keeps the number it holds, rounded up and clamped to 0..INT_MAX:
  // it is logged once and stored back as an integer, so no later game overwrites it as if it were 0.
  static int ReadStoredScore(std::string_view key);
  static int AskedToRateAtGame();
  static void SetAskedToRateAtGame(int value);
  static bool RatedGame();
  static void SetRatedGame(bool value);
  static bool DeclinedGameRate();
  static void SetDeclinedGameRate(bool value);
  static bool BlocksGamePlayedBefore();
  static void SetBlocksGamePlayedBefore(bool value);
  static bool HexGamePlayedBefore();
  static void SetHexGamePlayedBefore(bool value);
  static bool LightColorMode();
  static void SetLightColorMode(bool value);
  static int SelectedSkin();
  static void SetSelectedSkin(int value);
  static bool PlayedBlocksTutorial();
  static void SetPlayedBlocksTutorial(bool value);
  static bool PlayedHexTutorial();
  static void SetPlayedHexTutorial(bool value);
  // "BlocksRevivesKey" or "HexRevivesKey" by the board mode at the call; default 3. The setter
  // also refreshes the revive counter on the gameplay screen (through OnReviveCountStored).
  static int CurrentGameModeReviveCount();
  static void SetCurrentGameModeReviveCount(int value);
  static void ResetCurrentGameModeReviveCount();
  static std::string_view CurrentGameModeReviveKey();
  // Stored as text "YYYY-MM-DD HH:MM:SS"; missing or unreadable text reads as today (midnight).
  // The setter ignores (and logs) text not in that form.
  static std::string LastRecordingUpdateDate();
  static void SetLastRecordingUpdateDate(const std::string& value);
  // Today's local date at midnight in the stored date form.
  static std::string TodayText();
  static bool IsValidDateText(const std::string& text);
  static std::string AppVersionCache();
  static void SetAppVersionCache(const std::string& value);
  // A player who had a high score before session recording came (the single "highScore" of
  // earlier versions): kept when the high-score migration deletes that key, so that the
  // recording decision still knows them, at this start and every later one.
  static bool PlayedBeforeRecording();
  static void SetPlayedBeforeRecording(bool value);
  static int GetLastShownBlocksLevelMessage(int level);
  static void SetLastShownBlocksLevelMessage(int level, int messageIndex);
  static int GetLastShownHexLevelMessage(int level);
  static void SetLastShownHexLevelMessage(int level, int messageIndex);

  static const std::vector<int>& UnlockedSkins() { return _unlockedSkins; }
  static bool HasSkinUnlocked(int skin);
  static void UnlockSkin(int skin);
  // Reads "UnlockedSkinsNew" and merges the legacy "UnlockedSkins" booleans.
  static void LoadUnlockedSkins();

 protected:
  void Awake() override;

 private:
  static inline std::vector<int> _unlockedSkins;
};

}  // namespace Vantile
