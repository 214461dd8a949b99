#pragma once
// The board's mode flag: square or hex. The board owns it (GridManagerScript::IsHexGrid and
// SetIsHexGrid read and write it); it is kept here, below every folder of the game, because the
// stored settings and the analytics follow the mode at each call and sit below the board.
// Atomic: the start-up check thread sets it and the save workers read it.
#include <atomic>

namespace Vantile {

class BoardMode {
 public:
  static bool IsHexGrid() { return isHexGrid.load(); }
  static void SetIsHexGrid(bool hex) { isHexGrid.store(hex); }

 private:
  static inline std::atomic<bool> isHexGrid{false};
};

}  // namespace Vantile
