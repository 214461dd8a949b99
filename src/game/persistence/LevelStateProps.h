#pragma once
// The saved-game record of one board kind (also the form of the tutorial's boards). Written as one
// JSON object with the keys in field order and no white space.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Vantile {

struct LevelStateProps {
  bool gameInProgress = false;
  int score = 0;
  int levelScoreProgress = 0;  // points gathered towards the next level
  int levelNumber = 0;         // 0 in files written before levels existed
  std::array<std::string, 3> currentShapes{"", "", ""};  // shape name per tray slot, "" for none
  // Filled cells as "y_x_spriteIndex_state" joined with ","; none is written as null.
  std::optional<std::string> fittingGridPos;

  std::string ToJson() const;
  // Any JSON object with these keys; a missing key keeps its value on creation. None for text
  // that is not a JSON object (the text null included); wrong value types are logged and skipped.
  static std::optional<LevelStateProps> FromJson(std::string_view text);
};

}  // namespace Vantile
