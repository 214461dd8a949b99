#pragma once
// The board's mode flag: square or hex. The board owns it (GridManagerScript::IsHexGrid and
// SetIsHexGrid read and write it); it is kept here, below every folder of the game, because the
// stored settings and the analytics follow the mode at each call and sit below the board.
// The world's; atomic: the start-up check thread sets it and the save workers read it.
#include <atomic>

#include "game/WorldState.h"

namespace Vantile {

class BoardMode {
 public:
  static bool IsHexGrid() { return HeldWorldState<Flag>()->isHexGrid.load(); }
  static void SetIsHexGrid(bool hex) { HeldWorldState<Flag>()->isHexGrid.store(hex); }

 private:
  struct Flag {
    std::atomic<bool> isHexGrid{false};
  };
};

}  // namespace Vantile
