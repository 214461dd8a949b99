#pragma once
// The board: the board cell objects, the blocks placed on them and the clearance map from which
// complete lines are read; line clearing with special blocks; board feedback while a piece is
// dragged; the fade at the end of a game. One instance per scene, reached through Instance().
#include <atomic>
#include <functional>
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "game/base/BoardMode.h"
#include "game/EngineForward.h"
#include "game/base/IBusy.h"
#include "game/rules/Board.h"
#include "game/rules/BoardBits.h"
#include "game/Vector2Int.h"
#include "game/WorldState.h"

class CellScript;
namespace Vantile {
class ShapeScript;
}

class GridManagerScript : public engine::Component, public Vantile::IBusy {
 public:
  using Vector2Int = Vantile::Vector2Int;
  // (line index within its family, position within that line)
  using LinePosition = std::pair<int, int>;

  static GridManagerScript* Instance() { return _instance().Get(); }

  engine::Event<> OnGameRevived;
  engine::Event<> OnClearedTiles;
  static constexpr float BoardFadeDuration = 2.5f;

  int GridWidth() const { return _gridWidth; }
  int GridHeight() const { return _gridHeight; }
  // The mode flag (kept in BoardMode, below the folders that follow it); every game start sets it
  // before it is used.
  static bool IsHexGrid() { return Vantile::BoardMode::IsHexGrid(); }
  static void SetIsHexGrid(bool hex) { Vantile::BoardMode::SetIsHexGrid(hex); }
  float CellDiameter() const { return _cellDiameter; }
  bool IsBoardFading() const { return _isBoardFading; }
  // A clear pass works whatever shows; the end-of-game fade, a revive, the board's routines (the
  // move checks a clear pass starts), a cleared block's removal and the tweens of its cells and
  // blocks move.
  Vantile::Busy BusyNow() const override;

  // Building the board.
  void LoadSquareGrid();
  void LoadHexGrid();
  void CreateSquareGrid(int height, int width);
  void CreateHexGrid(int row, int column);
  void PrepareHexRowColumnGrid();
  void DestroyGrid();
  engine::Vec3 GetGridCenter() const;
  void InitCellDiameterProperty();

  // Reading and writing cells.
  int GetClearanceGridValue(Vector2Int coordinate) const;  // -1 off the board
  bool IsGridCellFilled(Vector2Int coordinate) const;      // value is exactly 1
  void SetClearanceGridValue(Vector2Int coordinate, int value) {
    if (!_rules.Set(coordinate, value)) WarnNotOnBoard(coordinate);
  }
  CellScript* GetCellGridValue(Vector2Int coordinate) const;
  // The live block on the cell, or nullptr.
  Vantile::ShapeScript* GetFittedShapeGridValue(Vector2Int coordinate) const;
  void SetFittedShapeGridValue(Vector2Int coordinate, Vantile::ShapeScript* value);
  std::optional<LinePosition> ResolveHexColumnBackwardCoordinate(Vector2Int clearanceGridCoordinate) const;
  std::optional<LinePosition> ResolveHexColumnForwardCoordinate(Vector2Int clearanceGridCoordinate) const;
  bool CheckIfRowIsClearable(int rowIndex) const { return _rules.RowFull(rowIndex); }
  bool CheckIfSquareColumnIsClearable(int colIndex) const { return !_rules.Hex() && _rules.ColumnFull(colIndex); }
  bool CheckIfHexaColumnIsClearable(int colIndex) const { return _rules.Hex() && _rules.ColumnFull(colIndex); }
  // The board as bits, in step with the clearance values (the fit scans read it).
  const Vantile::BoardBits& Bits() const { return _rules.Bits(); }
  // The board as the rules see it (cells, lines, which are full).
  const Vantile::Rules::Board& Rules() const { return _rules; }

  // Line clearing.
  void ClearCompletedRowsColumns(int numberOfChildren, engine::Vec3 scoreSpawnPosition);
  engine::Routine ClearCompletedRowsColumnsCoroutine(int numberOfChildren, engine::Vec3 digitSpawnPosition);
  engine::Routine ClearRowByCellsCoroutine(std::vector<Vector2Int> cellsToClear);
  void ForceResetGrid();
  void ClearCells(Vector2Int rowCellCoord, bool explode);
  void BlockBombClearAdjacentCells(Vector2Int rowCellCoord);
  void CheckAndGetNewBottomShapes();

  // Making room on a revive: the blocks of the upper-left corner region jump to free cells found
  // from the lower-right corner outwards (those without one are thrown away), then the tray is
  // dealt three single-cell pieces and OnGameRevived is raised. Nothing is cleared or scored.
  void Revive();
  // Up to `slotsToFind` free cells outside the corner region, in search order, each reserved
  // (clearance value 1) as it is found; fewer when the board has too few.
  std::vector<Vector2Int> FindFreeSlots(int slotsToFind, int reviveSquareLength);
  // The side of the corner region a revive empties on the board built last.
  int ReviveSquareLength() const { return _hexBoard ? kHexReviveLength : kSquareReviveLength; }
  // From Revive() until OnGameRevived is raised (the last block then still takes 0.1 s to settle).
  bool IsReviving() const { return _isReviving; }

  // Board feedback.
  void OnPieceHoverBoard(bool isHoveringPieceOverBoard);
  void OnPieceHoverBoard(bool hoveringBoard, engine::SpritePtr pieceSprite);
  void ShowPossibleLineClears(std::vector<std::optional<Vector2Int>> fittedBoardCoordinates);
  // An empty array counts as no array.
  engine::Routine ShowPossibleLineClearsCoroutine(std::vector<std::optional<Vector2Int>> fittedBoardCoordinates);
  engine::Routine ShowLineClearPreviewCoroutine(Vector2Int cellCoordinate);
  void ResetClearPreviews();
  void ResetColors();
  void FadeBoard(std::function<void()> callback);
  engine::Routine WaitBoardFadeAndInvokeCallback(std::function<void()> callback);
  void ClearHighlights();
  void ClearHints();
  int GetHighlightNumber() const;
  // The scene colours of the feedback: the tint of placed blocks while a piece is held, and the
  // colour the board fades to at the end of a game.
  engine::Color BoardHoverColor() const { return _boardHoverColor; }
  void SetBoardHoverColor(engine::Color color) { _boardHoverColor = color; }
  engine::Color BoardFadeColor() const { return _boardFadeColor; }
  void SetBoardFadeColor(engine::Color color) { _boardFadeColor = color; }
  // The board's looks under a hovering piece and while it fades at a game's end.
  struct Config {
    engine::Color boardHoverColor;
    engine::Color boardFadeColor;
  };
  void Configure(const Config& config) {
    _boardHoverColor = config.boardHoverColor;
    _boardFadeColor = config.boardFadeColor;
  }
  bool IsHoveringPieceOverBoard() const { return _isHoveringPieceOverBoard; }

  engine::Event<> OnLineClearAnimationFinished;

  // The points the last clear awarded (0 when it scored nothing, as during the tutorial), and how
  // many new pieces the clears have asked the tray for since the board object was made. Read by
  // the driver's state dump and by tests.
  int LastClearPoints() const { return _lastClearPoints; }
  int NewShapeRequests() const { return _newShapeRequests; }
  // Batch routines of clears (and of a forced reset) still emptying cells.
  int RunningClearBatches() const { return _numberOfRowColumnClearCoroutinesRunning; }

  // Public board state (read by the pieces, the tray, the saved game and the tutorial).
  engine::Vec3 cellScaleFactor{0, 0, 0};
  float cellsSpacing = 0.01f;
  engine::Vec2 BlockCellSpriteBounds;
  engine::Vec2 HexCellSpriteBounds;
  // Board cell templates, set in the scene; their root carries a CellScript.
  engine::World::Builder cellPrefab;
  engine::World::Builder hexCellPrefab;
  // The 18 hex diagonal lines: 0-8 backward, 9-17 forward.
  std::vector<std::vector<Vector2Int>> hexRowColumnGrid;
  std::vector<std::vector<Vector2Int>> axialHexColumnsBackward;
  std::vector<std::vector<Vector2Int>> axialHexColumnsForward;
  std::map<Vector2Int, LinePosition> axialHexColumnsBackwardByClearanceGrid;
  std::map<Vector2Int, LinePosition> axialHexColumnsForwardByClearanceGrid;
  // Hint looks, set in the scene.
  engine::SpritePtr BlockCellHintSprite;
  engine::Color BlockCellHintColor;
  engine::SpritePtr HexCellHintSprite;
  engine::Color HexCellHintColor;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::GameObject* MakeCell(const engine::World::Builder& prefab, bool measure);
  void PlaceCell(engine::GameObject& cell, Vector2Int coordinate, engine::Vec3 local, engine::Vec2 pictureSize);
  void ResetBoardTables();
  static void WarnNotOnBoard(Vector2Int coordinate);
  // Outline, tray centring, rotation controls and theme, at the end of every build.
  void FinishBuild(bool hex);
  bool AnyRunning(const std::vector<engine::RoutineHandle>& handles) const;
  // Revive helpers: a cell FindFreeSlots may take (and reserves it), the pop-out of one moved
  // block, and the end of the revive after its timer.
  bool ValidFreeSlot(int x, int y, int reviveSquareLength);
  engine::Sequence PiecePopInSequence(int i, Vantile::ShapeScript& piece);
  engine::Routine CallOnGameReviveFinishedAfter(float seconds);
  void OnGameReviveFinished();

  static constexpr int kSquareReviveLength = 5;
  static constexpr int kHexReviveLength = 4;

  static engine::Ref<GridManagerScript>& _instance() { return Vantile::RegisteredInstance<GridManagerScript>(); }

  float _waitForBoardFade = BoardFadeDuration;  // seconds
  engine::Color _boardFadeColor;
  engine::Color _boardHoverColor;
  int _gridWidth = 0;
  int _gridHeight = 0;
  bool _isHoveringPieceOverBoard = false;
  bool _isBoardFading = false;
  bool _showPossibleLineClearsIsRunning = false;
  int _numberOfRowColumnClearCoroutinesRunning = 0;
  engine::SpritePtr _hoveringPieceSprite;
  std::map<Vector2Int, engine::Ref<CellScript>> _cellGrid;
  std::map<Vector2Int, engine::Ref<Vantile::ShapeScript>> _fittedShapeGrid;
  // The cells' clearance values, the lines and their fill state.
  Vantile::Rules::Board _rules;
  float _cellDiameter = 0;
  // The board cell objects by coordinate, also for templates without a CellScript.
  std::map<Vector2Int, engine::Ref<engine::GameObject>> _cellObjects;
  bool _hexBoard = false;  // the kind of board built last, which decides the line tables
  engine::Vec2 _measuredSize;
  int _lastClearPoints = 0;
  int _newShapeRequests = 0;
  bool _isReviving = false;
};
