#pragma once
// Where a piece can go: the anchor test (does the structure, with its origin on one board cell,
// land only on free cells?) and the board scans that collect the first two placements of one
// orientation or find the first orientation that fits. The game scans the board's bits (a few
// shifts and ands per piece cell and orientation, no copy of the board); the scans of a copy of
// the clearance values below give the same answers on any board and serve boards without bits.
// Plain C++: the components ask and show the answers.
#include <array>
#include <optional>
#include <vector>

#include "game/Vector2Int.h"
#include "game/rules/BoardBits.h"
#include "game/rules/Placement.h"

namespace Vantile {

namespace Rules {
class Board;
}  // namespace Rules

class FitScan {
 public:
  // The board's clearance values over its width and height, read once. Coordinates outside that
  // box read -1, like coordinates off the board.
  class Board {
   public:
    Board() = default;
    // `read(coordinate)` gives the clearance value of every (x, y) in the box.
    template <class Read>
    Board(int width, int height, Read read) : width_(width > 0 ? width : 0),
                                              height_(height > 0 ? height : 0) {
      values_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
      for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) values_[Index(x, y)] = read(Vector2Int{x, y});
    }
    // The clearance values of the rules' board.
    static Board Of(const Rules::Board& board);

    int width() const { return width_; }
    int height() const { return height_; }
    int Value(Vector2Int c) const {
      if (c.x < 0 || c.y < 0 || c.x >= width_ || c.y >= height_) return -1;
      return values_[Index(c.x, c.y)];
    }

   private:
    size_t Index(int x, int y) const {
      return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }
    int width_ = 0;
    int height_ = 0;
    std::vector<int> values_;
  };

  // What the orientation test found.
  struct RotationFit {
    bool fits = false;
    // -1 nowhere, otherwise the clockwise steps to the first orientation that fits.
    int fitRotation = -1;
    // For the piece's hint: the first two placements as it lies, or the one placement of the
    // whole test when there is exactly one, whichever orientation it belongs to.
    std::vector<Placement> firstTwoFittedShapeCoordinates;
  };

  // A scan records at most this many placements.
  static constexpr size_t MaxPlacements = 2;

  // A cell may take a piece cell when it is empty (0) or only previewed (2).
  static constexpr bool IsUsable(int clearanceValue) { return (clearanceValue & ~2) == 0; }
  // The board cell of piece cell `cell` with the origin on `anchor`: square shape rows grow
  // downwards while board rows grow upwards; hex shapes and board share their axes.
  static constexpr Vector2Int SquareCell(Vector2Int anchor, Vector2Int cell) {
    return {anchor.x + cell.x, anchor.y - cell.y};
  }
  static constexpr Vector2Int HexCell(Vector2Int anchor, Vector2Int cell) {
    return {anchor.x + cell.x, anchor.y + cell.y};
  }

  // The anchor test against any clearance reader; none as soon as one cell is not usable.
  template <class Read>
  static std::optional<Placement> CheckFitAtLocation(Read read, Vector2Int anchor,
                                                     const CellStructure& cells, bool hex) {
    Placement placement(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      const Vector2Int at = hex ? HexCell(anchor, cells[i]) : SquareCell(anchor, cells[i]);
      if (!IsUsable(read(at))) return std::nullopt;
      placement[i] = at;
    }
    return placement;
  }

  // One orientation: `out` is made new and gets the first two placements in scan order (square:
  // rows from the bottom, left to right; hex: the anchors of `columns` in table order). True when
  // there is at least one.
  static bool ScanSquare(const Board& board, const CellStructure& cells,
                         std::vector<Placement>& out);
  static bool ScanHex(const Board& board, const std::vector<std::vector<Vector2Int>>& columns,
                      const CellStructure& cells, std::vector<Placement>& out);

  // Every orientation the piece allows, clockwise from the current one: square pieces 4 (2 when
  // symmetrical, 1 when not rotatable) quarter turns, hex pieces 2 (1) half turns.
  static RotationFit SquareOnAnyRotation(const Board& board, const CellStructure& cells,
                                         bool isRotatable, bool isSymmetrical);
  static RotationFit HexOnAnyRotation(const Board& board,
                                      const std::vector<std::vector<Vector2Int>>& columns,
                                      const CellStructure& cells, bool isRotatable);

  // Cell `c` of a structure after `k` clockwise turns: quarter turns (x, y) -> (-y, x) on the
  // square board (clockwise on screen, as square shape rows grow downwards), half turns on the
  // hex board. `k` is taken modulo the turns of a whole circle.
  static constexpr Vector2Int Turned(Vector2Int c, int k, bool hex) {
    if (hex) return (k & 1) != 0 ? Vector2Int{-c.x, -c.y} : c;
    switch (k & 3) {
      case 1: return {-c.y, c.x};
      case 2: return {-c.x, -c.y};
      case 3: return {c.y, -c.x};
      default: return c;
    }
  }
  static CellStructure TurnedCells(const CellStructure& cells, int k, bool hex);

  // How many orientations a piece's test tries.
  static constexpr int SquareOrientations(bool isRotatable, bool isSymmetrical) {
    return !isRotatable ? 1 : (isSymmetrical ? 2 : 4);
  }
  static constexpr int HexOrientations(bool isRotatable) { return isRotatable ? 2 : 1; }

  // A piece's orientations made ready for the bit test on one board: per orientation the bit
  // distance of each cell from the anchor and the anchors from which every cell stays inside the
  // board's box. Made again when the structure, the orientation count or the board changes.
  class Orientations {
   public:
    bool MadeFor(const BoardBits& bits, const CellStructure& cells, int orientations, bool hex) const;
    void Make(const BoardBits& bits, const CellStructure& cells, int orientations, bool hex);
    // The anchors at which orientation `k` lands only on usable cells.
    Bits128 Anchors(int k, Bits128 usable) const;

   private:
    CellStructure cells_;
    int orientations_ = 0;
    bool hex_ = false;
    BoardBits board_;
    std::array<Bits128, 4> inside_{};
    std::vector<int> distances_;  // orientation by orientation, a cell's in structure order
  };

  // The orientation test on the board's bits: `hint` gets what firstTwoFittedShapeCoordinates
  // would hold, reusing its storage, so a test makes no allocation once the piece has been seen.
  // `prepared` is remade when it was made for another piece or board. False, with nothing
  // written, when the bits cannot answer (a board without bits, more orientations than the board
  // kind has); the caller then scans a copy of the board.
  struct Outcome {
    bool fits = false;
    int fitRotation = -1;
  };
  static bool OnAnyRotation(const BoardBits& bits, const CellStructure& cells, int orientations,
                            bool hex, Orientations& prepared, std::vector<Placement>& hint,
                            Outcome& outcome);

 private:
  static bool FitsAt(const Board& board, Vector2Int anchor, const CellStructure& cells, bool hex);
  static Placement PlacementAt(Vector2Int anchor, const CellStructure& cells, bool hex);
};

}  // namespace Vantile
