#pragma once
// The greedy bot's choice of move: over the tray pieces and every board cell as the anchor, the
// placement where the piece fits that clears the most cells, ties going to the one that leaves the
// board most compact (most placed cells next to filled cells or the border), then to the fewest
// turns. A piece is tried as it lies or, asked for turned moves, in each other orientation it
// allows (square: three quarter turns, one when symmetrical; hex: one half turn; none when it is
// not rotatable), turned with the game's own rotation of cell structures.
#include <optional>
#include <vector>

#include "game/Vector2Int.h"

namespace Vantile::Probe {

class BotPlanner {
 public:
  struct Move {
    int slot = -1;
    Vector2Int anchor;
    int turns = 0;  // clockwise steps from the orientation the piece lies in now
    int cleared = 0;
    int contacts = 0;
  };
  enum class Orientations { AsTheyLie, TurnedOnly };
  // The best move on the live board and tray, or none when no piece fits in those orientations.
  static std::optional<Move> Choose(Orientations orientations = Orientations::AsTheyLie);
};

}  // namespace Vantile::Probe
