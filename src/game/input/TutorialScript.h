#pragma once
// The records a tutorial is written in. A script is a list of entries; each entry names the text
// of a prepared board (a saved-game record with a banner title and text) and the pieces of that
// board in the order the player places them, each with the cell it must be dropped on, the cells
// it fills and where the hand's faded copy of it ends.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "game/Vector2Int.h"
#include "game/persistence/LevelStateProps.h"

namespace Vantile {

struct TutorialShapeEntry {
  int ShapeIndex = 0;                       // tray slot (0 to 2) of the piece
  Vector2Int ShapeTargetCell;               // the board cell under the piece's cell 0 when placed
  std::vector<Vector2Int> HintCells;        // the board cells the piece fills
  engine::Vec3 GhostShapeTargetPositionOffset{0, 0, 0};  // from the centre of HintCells, world units
};

struct TutorialEntry {
  std::string Data;  // the JSON text of one TutorialLevel
  std::vector<TutorialShapeEntry> Shapes;
};

// A prepared board: the saved-game record, with the banner shown while it is played. The banner
// strings are keys of the "UI" string table.
struct TutorialLevel : LevelStateProps {
  std::string BannerTitle;
  std::string BannerText;

  // None (logged) for text that is not a saved-game record.
  static std::optional<TutorialLevel> FromJson(std::string_view text);
};

// Declared with the others; nothing reads it.
struct TutorialPositions {
  engine::Vec2 ShapeTarget{0, 0};
  engine::Vec2 HandTarget{0, 0};
};

// A script file: {"Entries": [{"Data": "resource path of the level text", "Shapes": [...]}]}, each
// shape {"ShapeIndex", "ShapeTargetCell": [x, y], "HintCells": [[x, y], ...],
// "GhostShapeTargetPositionOffset": [x, y, z]}. `loadText` reads a level text by its resource path.
// An entry that cannot be played (unreadable level, a step naming an empty slot, no steps) makes
// the whole script unusable: the result is empty and `error` says why, since a script that skipped
// an entry would teach the wrong thing.
std::vector<TutorialEntry> ReadTutorialScript(std::string_view text,
                                              const std::function<std::optional<std::string>(std::string_view)>& loadText,
                                              std::string& error);

}  // namespace Vantile
