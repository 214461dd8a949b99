#pragma once
// Geometry of piece cell structures: turning them, finding their centres, and comparing shapes.
// Everything here is pure and works on plain cell lists, so the fit tests, the piece components and
// the catalogue checks all turn and measure shapes the same way.
#include <functional>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "game/Vector2Int.h"
#include "game/Vector3Int.h"
#include "game/pieces/ShapeBounds.h"
#include "game/pieces/ShapeType.h"

namespace engine {
class GameObject;
}

namespace Vantile {

class ShapeUtil {
 public:
  // A new structure turned `rotations` quarter turns clockwise: each step maps (x, y) to (-y, x),
  // clockwise on screen because square shape y points down. Cells keep their relation to the
  // origin, so cell (0, 0) stays put. Counts are taken modulo 4 (a negative count turns
  // anticlockwise); the input is never changed.
  static std::vector<Vector2Int> RotateClockwise90Degrees(std::span<const Vector2Int> input,
                                                          int rotations);
  // A new structure turned half a turn: (x, y) becomes (-x, -y), in square and hex geometry alike.
  static std::vector<Vector2Int> RotateClockwise180Degrees(std::span<const Vector2Int> input);

  static Vector3Int HexAxialCoordToCube(Vector2Int axial);  // (x, y, -x - y)
  static Vector2Int HexCubeCoordToAxial(Vector3Int cube);   // drops z

  // Bounding-box centres; the catalogue's shapeCenter is this value, so a piece sits centred on
  // its origin. The hex box measures columns as x + y/2. An empty structure gives (NaN, NaN).
  static engine::Vec2 FindSquareShapeCenter(std::span<const Vector2Int> cellStructure);
  static engine::Vec2 FindHexShapeCenter(std::span<const Vector2Int> cellStructure);
  static engine::Vec2 FindShapeCenter(std::span<const Vector2Int> cellStructure,
                                      Shapes::ShapeType type);
  static ShapeBounds FindSquareShapeBounds(std::span<const Vector2Int> cellStructure);
  static ShapeBounds FindHexShapeBounds(std::span<const Vector2Int> cellStructure);

  // The structure moved so that its smallest x and y are 0, with its cells sorted: two structures
  // show the same shape in the same orientation exactly when their normal forms are equal.
  static std::vector<Vector2Int> Normalized(std::span<const Vector2Int> cellStructure);
  static bool SameShape(std::span<const Vector2Int> a, std::span<const Vector2Int> b);
  // Whether a turn about the shape's own centre leaves it looking the same.
  static bool IsMappedOntoItselfByHalfTurn(std::span<const Vector2Int> cellStructure);
  static bool IsMappedOntoItselfByQuarterTurn(std::span<const Vector2Int> cellStructure);
  // How many different-looking orientations the game's turn (quarter turn on the square board,
  // half turn on the hex board) can give the shape: 1, 2 or 4.
  static int DistinctOrientations(std::span<const Vector2Int> cellStructure, Shapes::ShapeType type);

  static bool HasDuplicateCells(std::span<const Vector2Int> cellStructure);
  // Whether every cell is reachable from cell 0 through shared edges: four neighbours on the square
  // grid, six on the hex grid. An empty structure is not connected.
  static bool IsConnected(std::span<const Vector2Int> cellStructure, Shapes::ShapeType type);
  // The neighbour offsets of a cell in the shape grid of that board kind.
  static std::span<const Vector2Int> NeighbourOffsets(Shapes::ShapeType type);

  // On live pieces (defined in ShapeUtilPieces.cpp). The board kind is the board's mode flag at
  // the moment of the call; a null object or one without the piece component of that kind is
  // left alone.
  // Turns a freshly dealt piece to a random orientation at once: hex pieces a half turn or not;
  // square pieces 0 to 3 quarter turns, or 0 to 1 when a half turn maps them onto themselves.
  // Pieces that may not be turned are never turned (and draw no random number).
  static void RotateShapeRandomly(engine::GameObject* shape);
  // Whether the object carries the board kind's piece component and that piece may be turned.
  static bool ShapeIsRotatable(const engine::GameObject* shapeObject);
  // The tray slot held by the piece component, or -1 when the object carries none.
  static int GetShapeIndex(const engine::GameObject* shapeObject);
  // Starts the animated one-step turn (a quarter turn on the square board, a half turn on the hex
  // board); `onRotationEnd` runs when it ends. Without a piece component it is logged and
  // `onRotationEnd` runs at once, so a caller waiting for the end is never left hanging.
  static void RotateShapeClockwise(engine::GameObject* shape, std::function<void()> onRotationEnd);
};

}  // namespace Vantile
