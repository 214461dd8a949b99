/*
 * Builds the square or hex board out of cell templates and empties the lines that a placed piece
 * completes. The rules object decides which cells are filled and which lines are full, while the
 * coordinate maps here tie those cells to scene objects and blocks, so the two must be reset
 * together. A build goes from old board destroyed to tables cleared, cells placed and finally
 * outline, tray and theme. A clear pass collects lines first, then hits their cells in parallel
 * routines, and raises its events and asks for new pieces only when those routines have ended.
 */
#include "game/board/GridManagerScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "game/base/ConstanceAndTags.h"
#include "game/base/GameData.h"
#include "game/base/Logging.h"
#include "game/board/CellScript.h"
#include "game/board/DigitSpawnerScript.h"
#include "game/board/GridOutline.h"
#include "game/board/SceneManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/input/Tutorial.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/rules/BlockHit.h"
#include "game/rules/Scoring.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/GameEvents.h"

namespace {

// Cells of one clear handed to each batch routine; the batches run side by side.
constexpr size_t kCellsPerBatch = 10;
// A full batch of 10 cells therefore takes at least 0.3 seconds.
constexpr float kCellClearStep = 0.03f;  // seconds between two hits of one batch

// The world size of a template's picture, and its local scale, read from a fresh copy.
struct TemplateMeasure {
  engine::Vec2 size;
  engine::Vec3 scale;
};

// The renderer named by the CellScript wins, because a cell can carry several pictures, such as
// the one for its hint. The object's own renderer and then its children serve templates without
// that script. The result can be null.
engine::SpriteRenderer* PictureOf(engine::GameObject& cell) {
  if (auto* script = cell.GetComponent<CellScript>()) {
    if (auto* sr = script->cellSpriteRenderer.Get()) return sr;
  }
  if (auto* sr = cell.GetComponent<engine::SpriteRenderer>()) return sr;
  return cell.GetComponentInChildren<engine::SpriteRenderer>(true);
}

TemplateMeasure Measure(engine::GameObject& cell) {
  // Without a picture the size keeps its default value and only the scale is read.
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
  // Another board may have registered itself in the meantime, and its registration must survive
  // the end of this one.
  if (_instance.Get() == this) _instance.Reset();
}

// ---------------------------------------------------------------------------------------------
// Building the board

void GridManagerScript::LoadSquareGrid() {
  // The mode flag changes first, so whatever the tray reset and the build call already sees the
  // new mode. The kind of board that exists, _hexBoard, changes only in the create step.
  SetIsHexGrid(false);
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

// Gives a new cell its place, size and name, and enters it in both coordinate maps.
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
    // A zero scale counts as 1 to avoid dividing by zero. With a measured width of 0.5 and a scale
    // of 2 the picture is set to 0.25, which the scale brings back to 0.5.
    float sy = cellScaleFactor.y != 0 ? cellScaleFactor.y : 1;
    sr->SetSize({pictureSize.x / sx, pictureSize.y / sy});
  }
  cell.SetName(std::to_string(coordinate.x) + "," + std::to_string(coordinate.y));
  // For a template without a CellScript this stores an empty reference, which GetCellGridValue
  // reports as nullptr, the same as for an unknown coordinate.
  _cellGrid[coordinate] = cell.GetComponent<CellScript>();
  _cellObjects[coordinate] = cell.ref();
}

// Only forgets the board; it destroys no object. DestroyGrid therefore walks the maps before
// calling this, since afterwards nothing here could find the old cells and blocks.
void GridManagerScript::ResetBoardTables() {
  _cellGrid.clear();
  _cellObjects.clear();
  _fittedShapeGrid.clear();
  _rules = {};
  hexRowColumnGrid.clear();
  axialHexColumnsBackward.clear();
  axialHexColumnsForward.clear();
  axialHexColumnsBackwardByClearanceGrid.clear();
  axialHexColumnsForwardByClearanceGrid.clear();
}

void GridManagerScript::CreateSquareGrid(int height, int width) {
  height = std::max(0, height);
  width = std::max(0, width);
  ResetBoardTables();
  _hexBoard = false;
  cellsSpacing = 0;
  _gridWidth = width;
  _gridHeight = height;

  float w = 0, h = 0;
  bool measured = false;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      engine::GameObject* cell = MakeCell(cellPrefab, !measured);
      if (cell == nullptr) {
        Vantile::Logging::LogError("The square board cell template made no object");
        // The measured flag is still false if no copy has succeeded yet, so the next one that does
        // is measured instead.
        continue;
      }
      if (!measured) {
        measured = true;
        w = _measuredSize.x;
        h = _measuredSize.y;
        BlockCellSpriteBounds = {w, h};
      }
      const float s = cellsSpacing;
      // The 4.5 centres a side of ten cells on the board's origin: with no spacing, x 0 lies at
      // -4.5w and x 9 at 4.5w.
      engine::Vec3 local{(s + w) * x - w * 4.5f, (s + h) * y - h * 4.5f, 0};
      PlaceCell(*cell, {x, y}, local, {w, h});
    }
  }
  _rules.BuildSquare(width, height);
  FinishBuild(false);
}

void GridManagerScript::PrepareHexRowColumnGrid() {
  Vantile::Rules::Board::HexLines lines = Vantile::Rules::Board::MakeHexLines();
  axialHexColumnsBackward = std::move(lines.backward);
  axialHexColumnsForward = std::move(lines.forward);
  axialHexColumnsBackwardByClearanceGrid = std::move(lines.backwardByCell);
  axialHexColumnsForwardByClearanceGrid = std::move(lines.forwardByCell);
  // Copied from the members, as the local lists have been moved from. Backward lines come first,
  // so a forward line's index here is its own index plus the number of backward lines.
  hexRowColumnGrid = axialHexColumnsBackward;
  hexRowColumnGrid.insert(hexRowColumnGrid.end(), axialHexColumnsForward.begin(), axialHexColumnsForward.end());
}

void GridManagerScript::CreateHexGrid(int row, int column) {
  ResetBoardTables();
  _hexBoard = true;
  cellsSpacing = 0.02f;
  _gridWidth = std::max(0, column);
  // The height is one less than the row argument, so the usual call with 10 and 10 asks the rules
  // for 10 by 9.
  _gridHeight = std::max(0, row - 1);
  PrepareHexRowColumnGrid();
  // Unlike on the square board, the rules are built before the cells, because their rows give the
  // length of each row and the coordinate of each cell.
  _rules.BuildHex(_gridWidth, _gridHeight);
  const auto& rows = _rules.Rows();

  float w = 0, h = 0;
  bool measured = false;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    const int length = static_cast<int>(rows[y].size());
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
      // A longer row starts further left, so that neighbouring rows interlock. With w 1 and s
      // 0.02, a row of 5 starts at x -2.0 and a row of 6 at -2.52, about half a cell over.
      // Vertically the rows advance by three quarters of a cell height plus the spacing, so they
      // overlap by nearly a quarter.
      engine::Vec3 local{w / 2 + 0.1f - (w / 2 + s) * length + (w + s) * k,
                         -3 * h - 0.08f + (0.75f * h + s) * y, 0};
      PlaceCell(*cell, rows[y][k], local, {w, h});
    }
  }
  FinishBuild(true);
}

// Has to follow the placing of the cells, since the tray is centred on the average of their
// positions. Each of the three helpers may be absent and is then skipped.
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
  // Placed blocks are objects of their own, tracked in a separate map, so destroying the cells
  // does not cover them.
  for (auto& [coordinate, block] : _fittedShapeGrid) {
    if (auto* b = block.Get()) world().Destroy(&b->gameObject());
  }
  ResetBoardTables();
}

// Averages the world positions of the live cells, leaving out those already marked for
// destruction. A board without any gives the origin instead of a division by zero.
engine::Vec3 GridManagerScript::GetGridCenter() const {
  engine::Vec3 sum{};
  int count = 0;
  for (const auto& [coordinate, cell] : _cellObjects) {
    if (auto* object = cell.Get(); object != nullptr && !object->destroyPending()) {
      sum += object->transform().position();
      ++count;
    }
  }
  return count == 0 ? engine::Vec3{} : sum / static_cast<float>(count);
}

// Takes the diagonal of the first live child that has a picture: 3 by 4 gives 5. When none is
// found the previous diameter stays, so a board should be built before this is called.
void GridManagerScript::InitCellDiameterProperty() {
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& object = child->gameObject();
    if (object.destroyPending()) continue;
    engine::SpriteRenderer* sr = PictureOf(object);
    if (sr == nullptr) continue;
    // The picture's own size, without the object's scale.
    engine::Vec2 size = sr->sprite ? sr->sprite->WorldSize() : sr->size();
    _cellDiameter = std::sqrt(size.x * size.x + size.y * size.y);
    return;
  }
  Vantile::Logging::LogWarning("InitCellDiameterProperty: the board has no cell yet");
}

// ---------------------------------------------------------------------------------------------
// Reading and writing cells

int GridManagerScript::GetClearanceGridValue(Vector2Int coordinate) const { return _rules.Value(coordinate); }

bool GridManagerScript::IsGridCellFilled(Vector2Int coordinate) const {
  return GetClearanceGridValue(coordinate) == 1;
}

void GridManagerScript::WarnNotOnBoard(Vector2Int coordinate) {
  Vantile::Logging::LogWarning("SetClearanceGridValue: (" + std::to_string(coordinate.x) + ", " +
                               std::to_string(coordinate.y) + ") is not on the board");
}

CellScript* GridManagerScript::GetCellGridValue(Vector2Int coordinate) const {
  auto it = _cellGrid.find(coordinate);
  return it == _cellGrid.end() ? nullptr : it->second.Get();
}

Vantile::ShapeScript* GridManagerScript::GetFittedShapeGridValue(Vector2Int coordinate) const {
  auto it = _fittedShapeGrid.find(coordinate);
  if (it == _fittedShapeGrid.end()) return nullptr;
  Vantile::ShapeScript* block = it->second.Get();
  // A block marked for destruction can still be reached through its reference, so both tests are
  // needed to report only live ones.
  if (block == nullptr || block->gameObject().destroyPending()) return nullptr;
  return block;
}

// Changes the block map alone. The clearance value is separate, and the caller has to keep it in
// step through SetClearanceGridValue.
void GridManagerScript::SetFittedShapeGridValue(Vector2Int coordinate, Vantile::ShapeScript* value) {
  _fittedShapeGrid[coordinate] = value;
}

std::optional<GridManagerScript::LinePosition> GridManagerScript::ResolveHexColumnBackwardCoordinate(
    Vector2Int clearanceGridCoordinate) const {
  // A square build leaves the hex line tables empty, so every lookup then ends in nullopt.
  auto it = axialHexColumnsBackwardByClearanceGrid.find(clearanceGridCoordinate);
  if (it == axialHexColumnsBackwardByClearanceGrid.end()) return std::nullopt;
  return it->second;
}

std::optional<GridManagerScript::LinePosition> GridManagerScript::ResolveHexColumnForwardCoordinate(
    Vector2Int clearanceGridCoordinate) const {
  auto it = axialHexColumnsForwardByClearanceGrid.find(clearanceGridCoordinate);
  if (it == axialHexColumnsForwardByClearanceGrid.end()) return std::nullopt;
  return it->second;
}

// ---------------------------------------------------------------------------------------------
// Line clearing

void GridManagerScript::ClearCompletedRowsColumns(int numberOfChildren, engine::Vec3 scoreSpawnPosition) {
  StartRoutine(ClearCompletedRowsColumnsCoroutine(numberOfChildren, scoreSpawnPosition));
}

engine::Routine GridManagerScript::ClearCompletedRowsColumnsCoroutine(int numberOfChildren,
                                                                       engine::Vec3 digitSpawnPosition) {
  // The rules find the clear (the rows now, the columns a frame later) and its points; this
  // animates it, plays it and tells the others.
  Vantile::Rules::ClearResult clear;
  // Remembered before the first wait, because the tutorial may end while the clear is running. A
  // pass begun in the tutorial deals no new pieces even then, whereas the points below depend on
  // whether it is playing at that later moment.
  const bool tutorialAtStart = Vantile::Tutorial::IsPlaying();
  const bool hex = _hexBoard;

  _rules.CollectFullRows(clear);
  co_await engine::NextFrame();
  // A different kind of board may have been built during the frame's wait, and its columns do not
  // belong to this clear. No cell has been hit by this pass yet, so one shared by a full row and a
  // full column is still filled when the columns are read.
  if (_rules.Hex() == hex) _rules.CollectFullColumns(clear);
  Vantile::Rules::Board::Score(clear, numberOfChildren);
  const int lineCount = clear.lines;
  const std::vector<Vector2Int>& cellSet = clear.cells;

  std::vector<engine::RoutineHandle> batches;
  if (lineCount >= 1) {
    Vantile::AnalyticsManager::SendEvent(hex ? Vantile::GameEvents::complete_line_hex
                                             : Vantile::GameEvents::complete_line_block);
    Vantile::AudioManager::PlayAudioClip(
        lineCount == 1 ? ConstanceAndTags::AUDIO_LINE_CLEAR : ConstanceAndTags::AUDIO_MULTIPLE_ROW_CLEAR, 1, 1);
    // With 25 cells this starts batches of 10, 10 and 5, which last about as long as the longest
    // one rather than the sum of all three.
    for (size_t start = 0; start < cellSet.size(); start += kCellsPerBatch) {
      const size_t end = std::min(cellSet.size(), start + kCellsPerBatch);
      std::vector<Vector2Int> batch(cellSet.begin() + static_cast<std::ptrdiff_t>(start),
                                    cellSet.begin() + static_cast<std::ptrdiff_t>(end));
      // The batch is moved into the routine, which then owns its cells after this loop's local
      // vector is gone.
      batches.push_back(StartRoutine(ClearRowByCellsCoroutine(std::move(batch))));
    }
  }

  // Cleared first so that a pass without points does not leave the previous award standing. The
  // score and the pop-up do not wait for the batches to finish.
  _lastClearPoints = 0;
  if (clear.points >= 1 && !Vantile::Tutorial::IsPlaying()) {
    _lastClearPoints = clear.points;
    if (auto* spawner = DigitSpawnerScript::Instance()) spawner->SpawnNumber(clear.points, digitSpawnPosition);
    if (auto* score = ScoreManagerScript::Instance())
      score->SetScore(Vantile::Rules::SaturatingAdd(score->Score(), clear.points));
  }

  while (AnyRunning(batches)) co_await engine::NextFrame();

  // Raised after every pass, even one that completed no line; the event on the next line needs at
  // least one.
  OnClearedTiles.Invoke();
  if (lineCount >= 1) OnLineClearAnimationFinished.Invoke();

  if (tutorialAtStart) co_return;
  CheckAndGetNewBottomShapes();

  if (!hex) {
    // These checks start after the batches have ended, so they see the room the clear has made.
    if (auto* tray = ShapeManagerScript::Instance(); tray != nullptr && tray->GetFreeShapeLength() != 3) {
      StartRoutine(tray->CheckIfCurrentShapesFit());
      StartRoutine(tray->HasMove());
    }
  }
}

bool GridManagerScript::AnyRunning(const std::vector<engine::RoutineHandle>& handles) const {
  return std::any_of(handles.begin(), handles.end(),
                     [this](engine::RoutineHandle h) { return world().routines().IsRunning(h); });
}

// Hits its cells one after another. The running count goes up at the start and down after the last
// pause, so RunningClearBatches covers the whole time.
engine::Routine GridManagerScript::ClearRowByCellsCoroutine(std::vector<Vector2Int> cellsToClear) {
  ++_numberOfRowColumnClearCoroutinesRunning;
  for (Vector2Int c : cellsToClear) {
    // A cell already emptied (by a bomb, say) costs no time.
    if (GetClearanceGridValue(c) == 0) continue;
    // The pause follows even when the hit leaves the cell filled, as it can for some block states.
    ClearCells(c, false);
    co_await engine::WaitSeconds(kCellClearStep);
  }
  --_numberOfRowColumnClearCoroutinesRunning;
}

// Starts one routine per row, all side by side, and gives each a copy of its row. No points are
// awarded and no clear event is raised. A filled cell gets a single hit here, so a block that its
// hit does not remove keeps its clearance value.
void GridManagerScript::ForceResetGrid() {
  for (const auto& row : _rules.Rows()) StartRoutine(ClearRowByCellsCoroutine(row));
}

void GridManagerScript::ClearCells(Vector2Int rowCellCoord, bool explode) {
  Vantile::ShapeScript* block = GetFittedShapeGridValue(rowCellCoord);
  // Once a bomb is marked as being destroyed, another bomb in reach cannot set it off again, which
  // keeps a chain of explosions from going round in circles.
  if (block == nullptr || block->destroying) return;
  engine::Ref<Vantile::ShapeScript> ref(block);

  // Worked out before any message is sent, since the effects may change the block's state or
  // remove it. For the same reason the second message goes through the reference instead of the
  // raw pointer.
  const Vantile::Rules::BlockHit hit = Vantile::Rules::HitOf(block->state, block->IsBomb());
  if (hit.emptiesCell) SetClearanceGridValue(rowCellCoord, 0);
  if (explode) block->gameObject().SendMessage("ExplodeEffect");
  if (auto* b = ref.Get()) b->gameObject().SendMessage("DestroyEffect", 0);
  // The neighbours are hit last, when this cell has already had its own hit.
  if (hit.bombsAround) BlockBombClearAdjacentCells(rowCellCoord);
}

// Calls back into ClearCells, so a bomb within reach goes off in the same call and spreads
// further. Coordinates without a block, including those beyond the edge, are passed over there.
void GridManagerScript::BlockBombClearAdjacentCells(Vector2Int rowCellCoord) {
  for (const Vector2Int cell : Vantile::Rules::BombReach(rowCellCoord, _hexBoard)) ClearCells(cell, true);
}

void GridManagerScript::CheckAndGetNewBottomShapes() {
  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  if (_hexBoard) {
    ++_newShapeRequests;
    if (tray != nullptr) tray->GetNewShape(true, false);
  }
  if (tray != nullptr && tray->GetFreeShapeLength() == 3) {
    ++_newShapeRequests;
    tray->GetNewShape(true, false);
  }
}

