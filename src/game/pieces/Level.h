#pragma once
// A level's starting board, about to be laid out: its number, its blocks row by row (row 0 at the
// bottom), how many blocks it brings (they are taken off the clearing bonus) and the banner text
// chosen for this showing.
#include <string>
#include <vector>

#include "game/rules/CellData.h"

namespace Vantile {

struct Level {
  int Number = 0;
  std::vector<std::vector<CellData>> Shapes;  // Shapes[y][x]
  int ShapesCount = 0;
  std::string Message;

  // The first index is the row.
  int GetColorIndex(int x, int y) const { return Shapes[static_cast<size_t>(x)][static_cast<size_t>(y)].Type; }
  int GetStateIndex(int x, int y) const { return Shapes[static_cast<size_t>(x)][static_cast<size_t>(y)].State; }
};

}  // namespace Vantile
