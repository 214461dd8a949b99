#pragma once
// One cell of a level's starting board: the picture index of the block to place (0 for no block)
// and its BlockState as a number.
namespace Vantile {

struct CellData {
  int Type = 0;
  int State = 0;
};

}  // namespace Vantile
