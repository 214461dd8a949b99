#pragma once
// Whether a saved game was saved at its end: its tray pieces, in every orientation the move check
// tries, have no place on its board. Such a record must come back to its end, not as a game that
// goes on with fresh single cells.
#include "game/persistence/LevelStateProps.h"

class GridManagerScript;

namespace Vantile {

// True when `record` names at least one piece of the active catalogue (all three on the hex
// board) and none of its pieces fits anywhere on `grid` (an empty board of the mode) with the
// record's blocks laid out on it.
bool SavedTrayFitsNowhere(const LevelStateProps& record, const GridManagerScript& grid);

}  // namespace Vantile
