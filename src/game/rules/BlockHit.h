#pragma once
// What a hit does to a block on a cell it clears: a special block loses one layer and stays (its
// cell stays full), a normal block goes and empties its cell, and a normal bomb also hits the
// cells around it (six on the hex board, eight on the square one), in a fixed order.
#include <vector>

#include "game/Vector2Int.h"
#include "game/rules/BlockState.h"

namespace Vantile::Rules {

struct BlockHit {
  bool emptiesCell = false;   // the block goes and its clearance value becomes 0
  bool bombsAround = false;   // the cells of BombReach are hit in turn
  BlockState layerAfter = BlockState::Normal;  // the state of a block that stays
};

constexpr BlockHit HitOf(BlockState state, bool bomb) {
  switch (state) {
    case BlockState::Normal: return {true, bomb, BlockState::Normal};
    case BlockState::Ice: return {false, false, BlockState::Cracked};
    case BlockState::Cracked:
    case BlockState::Exploding: break;
  }
  return {false, false, BlockState::Normal};
}

// The cells a bomb on `cell` hits, in the order they are hit (some may lie off the board).
inline std::vector<Vector2Int> BombReach(Vector2Int cell, bool hex) {
  const int x = cell.x, y = cell.y;
  std::vector<Vector2Int> reach{{x - 1, y}, {x - 1, y + 1}, {x, y + 1}, {x + 1, y}, {x + 1, y - 1}, {x, y - 1}};
  if (!hex) {
    reach.push_back({x + 1, y + 1});
    reach.push_back({x - 1, y - 1});
  }
  return reach;
}

}  // namespace Vantile::Rules
