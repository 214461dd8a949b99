/*
 * Builds a square or hex board of cell objects, records which cells are occupied, and clears
 * complete lines. A build fills the line tables first, then the cell tables and line masks derived
 * from them, and only then writes clearance values, since each write re-evaluates the lines
 * through its cell. Those writes keep the values, the bits and the per-line caches in step. The
 * clear routine reads the caches, gathers the cells of complete lines, and lets parallel batches
 * empty them through ClearCells, where bombs spread to neighbours. Once the batches end, it raises
 * the events and asks the tray for new shapes.
 */
#include "game/board/GridManagerScript.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "game/board/CellScript.h"
#include "game/board/ConstanceAndTags.h"
#include "game/board/DigitSpawnerScript.h"
#include "game/board/GridOutline.h"
#include "game/board/ShapeScript.h"
#include "game/input/Tutorial.h"
#include "game/persistence/GameData.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/GameEvents.h"
#include "game/services/Logging.h"
#include "game/ui/SceneManagerScript.h"

namespace {

// The hex board: axial (q, r) with |q|, |r|, |q + r| <= 4, stored as (q + 4, r + 4).
constexpr int kHexRadius = 4;
// One line for each axial value from -4 to 4, so 2 * 4 + 1 = 9; it has to change together with the
// radius.
constexpr int kHexLinesPerFamily = 9;
// Cells of one clear handed to each batch routine; the batches run side by side.
constexpr size_t kCellsPerBatch = 10;
// A full batch of 10 cells therefore takes about 0.3 s, and since batches overlap, a larger clear
// takes about as long.
constexpr float kCellClearStep = 0.03f;  // seconds between two hits of one batch
constexpr float kBlockShrinkTime = 0.4f;

// The world size of a template's picture, and its local scale, read from a fresh copy.
struct TemplateMeasure {
  engine::Vec2 size;
  engine::Vec3 scale;
};

// Tries the renderer named by the cell's script first, then one on the object itself, then one
// among its children. Measuring and sizing both use this lookup, so they deal with the same
// picture.
engine::SpriteRenderer* PictureOf(engine::GameObject& cell) {
  if (auto* script = cell.GetComponent<CellScript>()) {
    if (auto* sr = script->cellSpriteRenderer.Get()) return sr;
  }
  if (auto* sr = cell.GetComponent<engine::SpriteRenderer>()) return sr;
  return cell.GetComponentInChildren<engine::SpriteRenderer>(true);
}

TemplateMeasure Measure(engine::GameObject& cell) {
  TemplateMeasure m;
  m.scale = cell.transform().localScale;
  if (auto* sr = PictureOf(cell)) {
    engine::Bounds b = sr->bounds();
    m.size = {b.size.x, b.size.y};
  }
  return m;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life cycle

void GridManagerScript::Awake() {
  _instance = this;
  _waitForBoardFade = BoardFadeDuration;
  cellScaleFactor = {0, 0, 0};
  cellsSpacing = 0.01f;
}

void GridManagerScript::OnDestroy() {
  // The check keeps an old board that is destroyed late from wiping the reference a newer board
  // stored in its own Awake.
  if (_instance.Get() == this) _instance.Reset();
}

// ---------------------------------------------------------------------------------------------
// Building the board

void GridManagerScript::LoadSquareGrid() {
  SetIsHexGrid(false);
  // Has to come before the build: creating a grid resets the tables, and with them the references
  // through which the old cells and blocks are found and destroyed.
  DestroyGrid();
  CreateSquareGrid(10, 10);
  if (auto* score = ScoreManagerScript::Instance()) score->ResetScoreStatistics();
}

void GridManagerScript::LoadHexGrid() {
  SetIsHexGrid(true);
  DestroyGrid();
  CreateHexGrid(10, 10);
  if (auto* score = ScoreManagerScript::Instance()) score->ResetScoreStatistics();
}

engine::GameObject* GridManagerScript::MakeCell(const engine::World::Builder& prefab, bool measure) {
  if (!prefab) return nullptr;
  engine::GameObject* cell = world().Instantiate(prefab, nullptr);
  if (cell != nullptr && measure) {
    // The first copy, still at the scene root, gives the template's world size and scale.
    TemplateMeasure m = Measure(*cell);
    _measuredSize = m.size;
    cellScaleFactor = m.scale;
  }
  return cell;
}

// Attaches a cell to the board and registers it under its coordinate in two maps. The script entry
// may be null if the template has no CellScript, so destroying and centring go through the object
// map instead.
void GridManagerScript::PlaceCell(engine::GameObject& cell, Vector2Int coordinate, engine::Vec3 local,
                                  engine::Vec2 pictureSize) {
  // Cells sit around the board object's origin: the board then moves and scales with the frame.
  cell.transform().SetParent(&transform(), false);
  cell.transform().localPosition = local;
  cell.transform().localEulerAngles = {0, 0, 0};
  cell.transform().localScale = cellScaleFactor;
  if (auto* sr = PictureOf(cell)) {
    // The picture keeps the measured world size whatever the template's own scale.
    float sx = cellScaleFactor.x != 0 ? cellScaleFactor.x : 1;
    // A zero scale would divide by zero below, so it counts as 1.
    float sy = cellScaleFactor.y != 0 ? cellScaleFactor.y : 1;
    // Dividing by the scale cancels it out: a measured width of 1 with a scale of 0.5 sets a size
    // of 2, which is drawn 1 wide in board units.
    sr->SetSize({pictureSize.x / sx, pictureSize.y / sy});
  }
  cell.SetName(std::to_string(coordinate.x) + "," + std::to_string(coordinate.y));
  _cellGrid[coordinate] = cell.GetComponent<CellScript>();
  _cellObjects[coordinate] = cell.ref();
}

// Forgets the board without destroying anything, so objects must be destroyed beforehand. The
// board's dimensions and kind stay as they were until a build sets them.
void GridManagerScript::ResetBoardTables() {
  _cellGrid.clear();
  _cellObjects.clear();
  _fittedShapeGrid.clear();
  _clearanceGrid.clear();
  _onBoard.clear();
  _bits = {};
  _rowMasks.clear();
  _squareColumnMasks.clear();
  _hexLineMasks.clear();
  _hexLinesOfCell.clear();
  _clearRowCache.clear();
  _clearColumnSquareCache.clear();
  _clearColumnHexCache.clear();
  _gridRows.clear();
  _squareColumnGrid.clear();
  hexRowColumnGrid.clear();
  axialHexColumnsBackward.clear();
  axialHexColumnsForward.clear();
  axialHexColumnsBackwardByClearanceGrid.clear();
  axialHexColumnsForwardByClearanceGrid.clear();
}

void GridManagerScript::CreateSquareGrid(int height, int width) {
  // A negative size would turn into a huge unsigned count in the assign calls below; clamped to
  // zero, it gives an empty board.
  height = std::max(0, height);
  width = std::max(0, width);
  ResetBoardTables();
  _hexBoard = false;
  cellsSpacing = 0;
  _gridWidth = width;
  _gridHeight = height;
  _gridRows.assign(height, std::vector<Vector2Int>(width));
  _squareColumnGrid.assign(width, std::vector<Vector2Int>(height));
  _clearRowCache.assign(height, false);
  _clearColumnSquareCache.assign(width, false);

  float w = 0, h = 0;
  bool measured = false;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Measuring is requested until one copy succeeds, so a failed first copy does not leave the
      // board without a size.
      engine::GameObject* cell = MakeCell(cellPrefab, !measured);
      if (cell == nullptr) {
        Vantile::Logging::LogError("The square board cell template made no object");
        continue;
      }
      if (!measured) {
        measured = true;
        w = _measuredSize.x;
        h = _measuredSize.y;
        BlockCellSpriteBounds = {w, h};
      }
      const float s = cellsSpacing;
      // 4.5 is half of 10 - 1, which centres a board of 10 by 10 on the origin: with w = 1 and no
      // spacing, x = 0 lands at -4.5 and x = 9 at 4.5.
      engine::Vec3 local{(s + w) * x - w * 4.5f, (s + h) * y - h * 4.5f, 0};
      PlaceCell(*cell, {x, y}, local, {w, h});
      _gridRows[y][x] = {x, y};
    }
  }
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) _squareColumnGrid[x][y] = {x, y};
  BuildCellTables();
  // The values are already zero after BuildCellTables; writing them again through the setter
  // evaluates the row and column caches against the new masks.
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) SetClearanceGridValue({x, y}, 0);
  FinishBuild(false);
}

// Works out the two diagonal line families of the hex board from coordinates alone, without any
// cell objects. Backward lines share the same x, forward lines the same x + y. CreateHexGrid needs
// the result before it can tell which coordinates of its box are cells.
void GridManagerScript::PrepareHexRowColumnGrid() {
  hexRowColumnGrid.clear();
  axialHexColumnsBackward.assign(kHexLinesPerFamily, {});
  axialHexColumnsForward.assign(kHexLinesPerFamily, {});
  axialHexColumnsBackwardByClearanceGrid.clear();
  axialHexColumnsForwardByClearanceGrid.clear();

  // Two lookups of every hex cell: by its own coordinate and by (-q - r - 8, y), the key that
  // groups the cells of one forward line.
  std::set<Vector2Int> byCoordinate;
  std::set<Vector2Int> byForwardKey;
  for (int q = -kHexRadius; q <= kHexRadius; ++q) {
    for (int r = -kHexRadius; r <= kHexRadius; ++r) {
      // Cuts the 9 by 9 square of axial pairs down to a hexagon of 61 cells.
      if (q + r < -kHexRadius || q + r > kHexRadius) continue;
      const int y = r + kHexRadius;
      byCoordinate.insert({q + kHexRadius, y});
      // As q + r runs from -4 to 4, the key runs from -12 to -4, which is the range the forward
      // loop below walks.
      byForwardKey.insert({-q - r - 2 * kHexRadius, y});
    }
  }
  for (int i = 0; i < kHexLinesPerFamily; ++i) {
    for (int j = 0; j < kHexLinesPerFamily; ++j) {
      if (byCoordinate.count({i, j}) != 0) axialHexColumnsBackward[i].push_back({i, j});
    }
  }
  for (int k = -3 * kHexRadius; k <= -kHexRadius; ++k) {
    const int f = k + 3 * kHexRadius;
    for (int j = 0; j < kHexLinesPerFamily; ++j) {
      // Key (k, j) is q = -k - r - 8 with r = j - 4: x = q + 4 = -k - j.
      if (byForwardKey.count({k, j}) != 0) axialHexColumnsForward[f].push_back({-k - j, j});
    }
  }
  for (int i = 0; i < kHexLinesPerFamily; ++i) {
    for (int p = 0; p < static_cast<int>(axialHexColumnsBackward[i].size()); ++p)
      axialHexColumnsBackwardByClearanceGrid[axialHexColumnsBackward[i][p]] = {i, p};
    for (int p = 0; p < static_cast<int>(axialHexColumnsForward[i].size()); ++p)
      axialHexColumnsForwardByClearanceGrid[axialHexColumnsForward[i][p]] = {i, p};
  }
  hexRowColumnGrid = axialHexColumnsBackward;
  // Backward lines must come first, because BuildCellTables finds a forward line by adding 9 to
  // its index.
  hexRowColumnGrid.insert(hexRowColumnGrid.end(), axialHexColumnsForward.begin(), axialHexColumnsForward.end());
}

void GridManagerScript::CreateHexGrid(int row, int column) {
  ResetBoardTables();
  _hexBoard = true;
  cellsSpacing = 0.02f;
  _gridWidth = std::max(0, column);
  // One row fewer than asked for: a request of 10 by 10 gives rows 0 to 8. The width stays 10, so
  // column 9 of the box holds no cell.
  _gridHeight = std::max(0, row - 1);
  _clearRowCache.assign(_gridHeight, false);
  PrepareHexRowColumnGrid();
  // Sized only now, because its indices are those of the combined diagonal list just prepared.
  _clearColumnHexCache.assign(hexRowColumnGrid.size(), false);

  for (int y = 0; y < _gridHeight; ++y) {
    std::vector<Vector2Int> rowCells;
    for (int x = 0; x < _gridWidth; ++x) {
      // Keeps only real cells, so row lengths vary: row 0 holds x = 4 to 8, five cells, while row
      // 4 holds all nine from 0 to 8.
      if (axialHexColumnsBackwardByClearanceGrid.count({x, y}) != 0) rowCells.push_back({x, y});
    }
    _gridRows.push_back(std::move(rowCells));
  }

  float w = 0, h = 0;
  bool measured = false;
  for (int y = 0; y < static_cast<int>(_gridRows.size()); ++y) {
    const int length = static_cast<int>(_gridRows[y].size());
    for (int k = 0; k < length; ++k) {
      engine::GameObject* cell = MakeCell(hexCellPrefab, !measured);
      if (cell == nullptr) {
        Vantile::Logging::LogError("The hex board cell template made no object");
        continue;
      }
      if (!measured) {
        measured = true;
        w = _measuredSize.x;
        h = _measuredSize.y;
        HexCellSpriteBounds = {w, h};
      }
      const float s = cellsSpacing;
      // Each cell less in a row moves its start right by w / 2 + s, which gives the hex stagger,
      // and rows rise by three quarters of a cell height so that they interlock. With w = h = 1
      // and s = 0.02, the middle cell of the nine-cell row 4 gets x = 0.6 - 4.68 + 4.08 = 0 and y
      // = -3.08 + 3.08 = 0.
      engine::Vec3 local{w / 2 + 0.1f - (w / 2 + s) * length + (w + s) * k,
                         -3 * h - 0.08f + (0.75f * h + s) * y, 0};
      PlaceCell(*cell, _gridRows[y][k], local, {w, h});
    }
  }
  _clearRowCache.assign(_gridRows.size(), false);
  BuildCellTables();
  // Walks the rows rather than the whole box, because the setter refuses coordinates without a
  // cell and logs a warning for each.
  for (const auto& rowCells : _gridRows)
    for (Vector2Int c : rowCells) SetClearanceGridValue(c, 0);
  FinishBuild(true);
}

// Must run after the cells are placed, since the tray is centred on the average of their
// positions.
void GridManagerScript::FinishBuild(bool hex) {
  if (auto* outline = GridOutline::Instance()) {
    if (hex)
      outline->DrawHexOutline();
    else
      outline->DrawBlockOutline();
  }
  if (auto* tray = ShapeManagerScript::Instance()) {
    tray->CenterBottomShapesPositionsAround(GetGridCenter());
    tray->EnableRotationUI(true);
  }
  if (auto* scenes = SceneManagerScript::Instance()) scenes->ChangeTheme(Vantile::GameData::SelectedSkin());
}

void GridManagerScript::DestroyGrid() {
  if (auto* tray = ShapeManagerScript::Instance()) tray->ResetShapeManager();
  for (auto& [coordinate, cell] : _cellObjects) {
    if (auto* object = cell.Get()) {
      // Out of the board's children now, so the next board's first cell is its first child.
      object->transform().SetParent(nullptr, true);
      world().Destroy(object);
    }
  }
  // Blocks are kept in their own map, so destroying the cells does not cover them. Entries whose
  // block is already gone are passed over.
  for (auto& [coordinate, block] : _fittedShapeGrid) {
    if (auto* b = block.Get()) world().Destroy(&b->gameObject());
  }
  ResetBoardTables();
}

engine::Vec3 GridManagerScript::GetGridCenter() const {
  engine::Vec3 sum{};
  int count = 0;
  for (const auto& [coordinate, cell] : _cellObjects) {
    // Cells waiting to be destroyed are left out, so remains of a previous board cannot pull the
    // centre away.
    if (auto* object = cell.Get(); object != nullptr && !object->destroyPending()) {
      sum += object->transform().position();
      ++count;
    }
  }
  // An empty board yields the zero vector instead of a division by zero.
  return count == 0 ? engine::Vec3{} : sum / static_cast<float>(count);
}

// Uses the first child that has a picture and is not waiting to be destroyed. If there is none,
// the previous diameter is kept and a warning is logged.
void GridManagerScript::InitCellDiameterProperty() {
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& object = child->gameObject();
    if (object.destroyPending()) continue;
    engine::SpriteRenderer* sr = PictureOf(object);
    if (sr == nullptr) continue;
    // The picture's own size, without the object's scale.
    engine::Vec2 size = sr->sprite ? sr->sprite->WorldSize() : sr->size();
    // The diameter is the picture's diagonal, so a 3 by 4 picture gives 5.
    _cellDiameter = std::sqrt(size.x * size.x + size.y * size.y);
    return;
  }
  Vantile::Logging::LogWarning("InitCellDiameterProperty: the board has no cell yet");
}

// ---------------------------------------------------------------------------------------------
// Reading and writing cells

int GridManagerScript::CellIndex(Vector2Int coordinate) const {
  if (coordinate.x < 0 || coordinate.y < 0 || coordinate.x >= _gridWidth || coordinate.y >= _gridHeight) return -1;
  const size_t i = static_cast<size_t>(coordinate.y) * static_cast<size_t>(_gridWidth) + static_cast<size_t>(coordinate.x);
  // During a build the dimensions are set before the table is sized; this check returns -1 in that
  // interval.
  return i < _clearanceGrid.size() ? static_cast<int>(i) : -1;
}

int GridManagerScript::GetClearanceGridValue(Vector2Int coordinate) const {
  const int i = CellIndex(coordinate);
  return i < 0 ? -1 : _clearanceGrid[static_cast<size_t>(i)];
}

bool GridManagerScript::IsGridCellFilled(Vector2Int coordinate) const {
  // Stricter than the cell-by-cell line check, which accepts any value other than 0 on a board
  // cell.
  return GetClearanceGridValue(coordinate) == 1;
}

namespace {
Vantile::Bits128 MaskAt(const std::vector<Vantile::Bits128>& masks, int index) {
  // Callers have already rejected negative indices. A missing mask becomes 0, which
  // LineIsClearable treats as not complete when it works from bits.
  return index < static_cast<int>(masks.size()) ? masks[static_cast<size_t>(index)] : 0;
}
}  // namespace

bool GridManagerScript::CheckIfRowIsClearable(int rowIndex) const {
  if (rowIndex < 0 || rowIndex >= static_cast<int>(_gridRows.size())) return false;
  return LineIsClearable(_gridRows[rowIndex], MaskAt(_rowMasks, rowIndex));
}

bool GridManagerScript::CheckIfSquareColumnIsClearable(int colIndex) const {
  if (colIndex < 0 || colIndex >= static_cast<int>(_squareColumnGrid.size())) return false;
  return LineIsClearable(_squareColumnGrid[colIndex], MaskAt(_squareColumnMasks, colIndex));
}

bool GridManagerScript::CheckIfHexaColumnIsClearable(int colIndex) const {
  if (colIndex < 0 || colIndex >= static_cast<int>(hexRowColumnGrid.size())) return false;
  return LineIsClearable(hexRowColumnGrid[colIndex], MaskAt(_hexLineMasks, colIndex));
}

// The write path that keeps values, bits and line caches in agreement. It does not touch the block
// map, so whoever places a block has to update both.
void GridManagerScript::SetClearanceGridValue(Vector2Int coordinate, int value) {
  const int i = CellIndex(coordinate);
  if (i < 0 || !_onBoard[static_cast<size_t>(i)]) {
    Vantile::Logging::LogWarning("SetClearanceGridValue: (" + std::to_string(coordinate.x) + ", " +
                                 std::to_string(coordinate.y) + ") is not on the board");
    return;
  }
  _clearanceGrid[static_cast<size_t>(i)] = value;
  // Value and bits are both written before the lines are evaluated, because the checks below read
  // them and would otherwise cache the previous state.
  _bits.Write(coordinate, value);
  if (_hexBoard) {
    for (const int line : _hexLinesOfCell[static_cast<size_t>(i)])
      if (line >= 0 && line < static_cast<int>(_clearColumnHexCache.size()))
        _clearColumnHexCache[line] = CheckIfHexaColumnIsClearable(line);
  } else if (coordinate.x < static_cast<int>(_clearColumnSquareCache.size())) {
    _clearColumnSquareCache[coordinate.x] = CheckIfSquareColumnIsClearable(coordinate.x);
  }
  if (coordinate.y < static_cast<int>(_clearRowCache.size()))
    _clearRowCache[coordinate.y] = CheckIfRowIsClearable(coordinate.y);
}

CellScript* GridManagerScript::GetCellGridValue(Vector2Int coordinate) const {
  auto it = _cellGrid.find(coordinate);
  return it == _cellGrid.end() ? nullptr : it->second.Get();
}

Vantile::ShapeScript* GridManagerScript::GetFittedShapeGridValue(Vector2Int coordinate) const {
  auto it = _fittedShapeGrid.find(coordinate);
  if (it == _fittedShapeGrid.end()) return nullptr;
  Vantile::ShapeScript* block = it->second.Get();
  // A block waiting to be destroyed counts as gone, although its map entry still exists.
  if (block == nullptr || block->gameObject().destroyPending()) return nullptr;
  return block;
}

// Stores the reference without checking the coordinate or changing the clearance value, so it does
// not make a cell count as filled.
void GridManagerScript::SetFittedShapeGridValue(Vector2Int coordinate, Vantile::ShapeScript* value) {
  _fittedShapeGrid[coordinate] = value;
}

std::optional<GridManagerScript::LinePosition> GridManagerScript::ResolveHexColumnBackwardCoordinate(
    Vector2Int clearanceGridCoordinate) const {
  auto it = axialHexColumnsBackwardByClearanceGrid.find(clearanceGridCoordinate);
  // Also the outcome for any coordinate after a square build, since the hex lookups are then
  // empty.
  if (it == axialHexColumnsBackwardByClearanceGrid.end()) return std::nullopt;
  return it->second;
}

std::optional<GridManagerScript::LinePosition> GridManagerScript::ResolveHexColumnForwardCoordinate(
    Vector2Int clearanceGridCoordinate) const {
  auto it = axialHexColumnsForwardByClearanceGrid.find(clearanceGridCoordinate);
  if (it == axialHexColumnsForwardByClearanceGrid.end()) return std::nullopt;
  return it->second;
}

bool GridManagerScript::LineIsClearableCellByCell(const std::vector<Vector2Int>& line) const {
  // all_of is true for an empty range, so without this a line with no cells would count as
  // complete.
  if (line.empty()) return false;
  // The board test is needed because off-board cells read as -1, which is not 0 and would pass as
  // filled.
  return std::all_of(line.begin(), line.end(),
                     [this](Vector2Int c) { return IsOnBoard(c) && GetClearanceGridValue(c) != 0; });
}

bool GridManagerScript::IsOnBoard(Vector2Int coordinate) const {
  const int i = CellIndex(coordinate);
  return i >= 0 && _onBoard[static_cast<size_t>(i)];
}

void GridManagerScript::BuildCellTables() {
  const size_t count = static_cast<size_t>(_gridWidth) * static_cast<size_t>(_gridHeight);
  // Sized before the loop because CellIndex returns -1 while this table is empty, and the loop
  // casts its result to an unsigned index.
  _clearanceGrid.assign(count, -1);
  _onBoard.assign(count, false);
  _hexLinesOfCell.assign(_hexBoard ? count : 0, {-1, -1});
  // Hex cells are numbered column by column, the order in which the fit scans try anchors.
  _bits = Vantile::BoardBits(_gridWidth, _gridHeight, _hexBoard);
  for (int y = 0; y < _gridHeight; ++y)
    for (int x = 0; x < _gridWidth; ++x) {
      const Vector2Int c{x, y};
      // The hex board is the cells of its backward lines; the square board its whole box.
      const bool on = !_hexBoard || axialHexColumnsBackwardByClearanceGrid.count(c) != 0;
      if (!on) continue;
      const size_t i = static_cast<size_t>(CellIndex(c));
      _onBoard[i] = true;
      _clearanceGrid[i] = 0;
      _bits.Write(c, 0);
      if (!_hexBoard) continue;
      if (auto backward = ResolveHexColumnBackwardCoordinate(c)) _hexLinesOfCell[i][0] = backward->first;
      if (auto forward = ResolveHexColumnForwardCoordinate(c))
        _hexLinesOfCell[i][1] = kHexLinesPerFamily + forward->first;
    }
  // Turns each line into one bit mask. A line that is empty or has a cell without a bit index gets
  // mask 0, so it can never be reported complete from a partial mask.
  const auto masksOf = [this](const std::vector<std::vector<Vector2Int>>& lines) {
    std::vector<Vantile::Bits128> masks;
    for (const auto& line : lines) {
      Vantile::Bits128 mask = 0;
      bool whole = !line.empty();
      for (const Vector2Int c : line) {
        whole = whole && IsOnBoard(c) && _bits.Index(c) >= 0;
        if (whole) mask |= Vantile::BoardBits::Bit(_bits.Index(c));
      }
      masks.push_back(whole ? mask : 0);
    }
    return masks;
  };
  // Only one of the two column tables has lines, depending on the kind of board, so the other mask
  // list comes out empty.
  _rowMasks = masksOf(_gridRows);
  _squareColumnMasks = masksOf(_squareColumnGrid);
  _hexLineMasks = masksOf(hexRowColumnGrid);
}

bool GridManagerScript::RowCacheEntry(int index) const {
  // Out-of-range indices read as not complete, so callers may pass an index without checking the
  // cache size.
  return index >= 0 && index < static_cast<int>(_clearRowCache.size()) && _clearRowCache[index];
}

bool GridManagerScript::SquareColumnCacheEntry(int index) const {
  return index >= 0 && index < static_cast<int>(_clearColumnSquareCache.size()) && _clearColumnSquareCache[index];
}

bool GridManagerScript::HexColumnCacheEntry(int index) const {
  return index >= 0 && index < static_cast<int>(_clearColumnHexCache.size()) && _clearColumnHexCache[index];
}

// ---------------------------------------------------------------------------------------------
// Line clearing

void GridManagerScript::ClearCompletedRowsColumns(int numberOfChildren, engine::Vec3 scoreSpawnPosition) {
  StartRoutine(ClearCompletedRowsColumnsCoroutine(numberOfChildren, scoreSpawnPosition));
}

// Finds the complete lines, starts the batches that empty them, awards the points and then waits
// for the batches before raising events and dealing shapes. Rows are read before the first yield
// and columns one frame later; clearing starts after both, so emptying a row here cannot hide a
// column that crosses it.
engine::Routine GridManagerScript::ClearCompletedRowsColumnsCoroutine(int numberOfChildren,
                                                                       engine::Vec3 digitSpawnPosition) {
  // The cells of all complete lines, each once, in the order they were first found.
  std::vector<Vector2Int> cellSet;
  std::set<Vector2Int> inSet;
  int lineCount = 0;
  int scoreCount = numberOfChildren;
  // Remembered because the tutorial may end while this routine waits; the dealing step at the end
  // goes by the state at the start, the scoring by the state at that moment.
  const bool tutorialAtStart = Vantile::Tutorial::IsPlaying();
  const bool hex = _hexBoard;

  for (int i = 0; i < static_cast<int>(_gridRows.size()); ++i) {
    if (!RowCacheEntry(i)) continue;
    // A cell where two lines cross is added once, though both lines count. A full row and column
    // on the 10 by 10 board give 2 lines and 19 cells.
    for (Vector2Int c : _gridRows[i])
      if (inSet.insert(c).second) cellSet.push_back(c);
    ++lineCount;
  }

  co_await engine::NextFrame();

  const auto& columns = hex ? hexRowColumnGrid : _squareColumnGrid;
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    if (!(hex ? HexColumnCacheEntry(i) : SquareColumnCacheEntry(i))) continue;
    for (Vector2Int c : columns[i])
      if (inSet.insert(c).second) cellSet.push_back(c);
    ++lineCount;
  }

  std::vector<engine::RoutineHandle> batches;
  if (lineCount >= 1) {
    Vantile::AnalyticsManager::SendEvent(hex ? Vantile::GameEvents::complete_line_hex
                                             : Vantile::GameEvents::complete_line_block);
    Vantile::AudioManager::PlayAudioClip(
        lineCount == 1 ? ConstanceAndTags::AUDIO_LINE_CLEAR : ConstanceAndTags::AUDIO_MULTIPLE_ROW_CLEAR, 1, 1);
    scoreCount += static_cast<int>(cellSet.size());
    // The last batch takes the remainder: 19 cells are split into batches of 10 and 9.
    for (size_t start = 0; start < cellSet.size(); start += kCellsPerBatch) {
      const size_t end = std::min(cellSet.size(), start + kCellsPerBatch);
      std::vector<Vector2Int> batch(cellSet.begin() + static_cast<std::ptrdiff_t>(start),
                                    cellSet.begin() + static_cast<std::ptrdiff_t>(end));
      // The routine takes its cells by value, so it keeps its own list after this local one goes
      // out of scope.
      batches.push_back(StartRoutine(ClearRowByCellsCoroutine(std::move(batch))));
    }
  }

  _lastClearPoints = 0;
  // Points are awarded even when no line was completed: 4 children alone score 8. With 19 cleared
  // cells as well, it is (4 + 19) * 2 = 46.
  if (scoreCount >= 1 && !Vantile::Tutorial::IsPlaying()) {
    scoreCount *= 2;
    _lastClearPoints = scoreCount;
    if (auto* spawner = DigitSpawnerScript::Instance()) spawner->SpawnNumber(scoreCount, digitSpawnPosition);
    if (auto* score = ScoreManagerScript::Instance()) score->SetScore(score->Score() + scoreCount);
  }

  while (AnyRunning(batches)) co_await engine::NextFrame();

  // Raised on every pass that gets here, with or without a line, whereas the event after it needs
  // at least one line.
  OnClearedTiles.Invoke();
  if (lineCount >= 1) OnLineClearAnimationFinished.Invoke();

  if (tutorialAtStart) co_return;
  CheckAndGetNewBottomShapes();

  if (!hex) {
    // Runs after the request for new shapes, so the checks for fitting shapes and remaining moves
    // start from the tray as that request left it.
    if (auto* tray = ShapeManagerScript::Instance(); tray != nullptr && tray->GetFreeShapeLength() != 3) {
      StartRoutine(tray->CheckIfCurrentShapesFit());
      StartRoutine(tray->HasMove());
    }
  }
}

bool GridManagerScript::AnyRunning(const std::vector<engine::RoutineHandle>& handles) const {
  // An empty list gives false, so a pass without complete lines goes on without waiting another
  // frame.
  return std::any_of(handles.begin(), handles.end(),
                     [this](engine::RoutineHandle h) { return world().routines().IsRunning(h); });
}

engine::Routine GridManagerScript::ClearRowByCellsCoroutine(std::vector<Vector2Int> cellsToClear) {
  // Paired with the decrement at the end, this is the number that RunningClearBatches reports.
  ++_numberOfRowColumnClearCoroutinesRunning;
  for (Vector2Int c : cellsToClear) {
    // A cell already emptied (by a bomb, say) costs no time.
    if (GetClearanceGridValue(c) == 0) continue;
    ClearCells(c, false);
    co_await engine::WaitSeconds(kCellClearStep);
  }
  --_numberOfRowColumnClearCoroutinesRunning;
}

// Empties all rows side by side, one routine per row, without scoring or raising the clear events.
// Each routine gets its own copy of the row, so it does not depend on _gridRows staying unchanged.
void GridManagerScript::ForceResetGrid() {
  for (const auto& row : _gridRows) StartRoutine(ClearRowByCellsCoroutine(row));
}

void GridManagerScript::ClearCells(Vector2Int rowCellCoord, bool explode) {
  Vantile::ShapeScript* block = GetFittedShapeGridValue(rowCellCoord);
  // Covers empty and off-board neighbours of a bomb, and turns away a block that is already being
  // destroyed.
  if (block == nullptr || block->destroying) return;
  engine::Ref<Vantile::ShapeScript> ref(block);

  // State and bomb flag are read before the messages are sent, because the handlers may change or
  // destroy the block. The weak reference above serves the same purpose for the second message.
  const Vantile::BlockState before = block->state;
  const bool bomb = block->IsBomb();
  // Only a block in the Normal state frees its cell; in any other state it takes the hit and the
  // clearance value stays.
  if (before == Vantile::BlockState::Normal) SetClearanceGridValue(rowCellCoord, 0);
  if (explode) block->gameObject().SendMessage("ExplodeEffect");
  if (auto* b = ref.Get()) b->gameObject().SendMessage("DestroyEffect", 0);
  // Neighbouring bombs hit each other in turn, and the guard at the top is what stops them from
  // recursing forever, so this has to come after DestroyEffect.
  if (before == Vantile::BlockState::Normal && bomb) BlockBombClearAdjacentCells(rowCellCoord);
}

// In axial coordinates a hex cell has exactly these six neighbours, including the two mixed
// diagonals. The square board adds the other two diagonals for all eight. Coordinates past the
// edge are passed on as they are, since ClearCells ignores cells without a block.
void GridManagerScript::BlockBombClearAdjacentCells(Vector2Int rowCellCoord) {
  const int x = rowCellCoord.x, y = rowCellCoord.y;
  ClearCells({x - 1, y}, true);
  ClearCells({x - 1, y + 1}, true);
  ClearCells({x, y + 1}, true);
  ClearCells({x + 1, y}, true);
  ClearCells({x + 1, y - 1}, true);
  ClearCells({x, y - 1}, true);
  if (!_hexBoard) {
    ClearCells({x + 1, y + 1}, true);
    ClearCells({x - 1, y - 1}, true);
  }
}

void GridManagerScript::CheckAndGetNewBottomShapes() {
  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  // The hex board asks for a shape on each call, while the square board waits until the tray
  // reports 3 free.
  if (_hexBoard) {
    ++_newShapeRequests;
    if (tray != nullptr) tray->GetNewShape(true, false);
  }
  if (tray != nullptr && tray->GetFreeShapeLength() == 3) {
    ++_newShapeRequests;
    tray->GetNewShape(true, false);
  }
}

