#pragma once
// The saved-game record of one board kind (also the form of the tutorial's boards). Written as one
// JSON object with the keys in field order and no white space.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Vantile {

struct LevelStateProps {
  // The largest score and level progress a record restores: far beyond any game played, and far
  // enough below the largest int that no clear can overflow the sums made from them.
  static constexpr int kMaxScore = 1000000000;
  // The largest save file read: a full board with long names is a few kilobytes.
  static constexpr size_t kMaxFileBytes = 64 * 1024;

  bool gameInProgress = false;
  int score = 0;
  int levelScoreProgress = 0;  // points gathered towards the next level
  int levelNumber = 0;         // 0 in files written before levels existed
  std::array<std::string, 3> currentShapes{"", "", ""};  // shape name per tray slot, "" for none
  // Filled cells as "y_x_spriteIndex_state" joined with ","; none is written as null.
  std::optional<std::string> fittingGridPos;

  std::string ToJson() const;
  // Any JSON object with these keys; a missing key keeps its value on creation. None for text
  // that is not a JSON object (the text null included); wrong value types are logged and skipped,
  // a score or progress outside 0..kMaxScore and a negative level are brought into range with a
  // warning. `savedGame`: the text is a saved-game file, whose unknown keys or lack of any key
  // are logged once (other records of this form carry keys of their own).
  static std::optional<LevelStateProps> FromJson(std::string_view text, bool savedGame = false);
};

}  // namespace Vantile
