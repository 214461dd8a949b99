#pragma once
// The greedy bot's choice of move: over every tray piece as it lies now and every board cell as
// its anchor, the placement where the piece fits that clears the most cells, ties going to the one
// that leaves the board most compact (most placed cells next to filled cells or the border).
#include <optional>
#include <vector>

#include "game/Vector2Int.h"

namespace driver {

class BotPlanner {
 public:
  struct Move {
    int slot = -1;
    Vantile::Vector2Int anchor;
    int cleared = 0;
    int contacts = 0;
  };
  // The best move on the live board and tray, or none when no tray piece fits anywhere.
  static std::optional<Move> Choose();
};

}  // namespace driver
