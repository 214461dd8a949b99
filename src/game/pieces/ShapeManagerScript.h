#pragma once
// The tray: three slots below the board. Deals pieces into free slots, slides them in, colours
// them, sizes the grab zones, runs the rotation mode, tests where pieces fit, runs the move check,
// and starts the end sequence when no piece fits anywhere.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/EngineForward.h"
#include "game/base/IBusy.h"
#include "game/rules/FitScan.h"
#include "game/rules/Placement.h"
#include "game/services/GameEvents.h"
#include "game/WorldState.h"

class GridManagerScript;
class PieceInputBase;

class ShapeManagerScript : public engine::Component, public Vantile::IBusy {
 public:
  using Vector2Int = Vantile::Vector2Int;
  using CellStructure = Vantile::CellStructure;
  using Placement = Vantile::Placement;

  static ShapeManagerScript* Instance() { return shapeManagerInstance().Get(); }

  // Dealing and slots.
  void GetNewShape(bool randomRotation, bool forceSinglePieceShape);
  int GetFreeShapePosition();  // slides pieces left first; -1 when no slot is free
  void SetCurShape(engine::GameObject* shape, int index);  // nullptr: slot taken and empty
  void SetShapeFreePosition(int index);
  void ResetFreePos(int index);
  void FreeAllPositions();
  int GetFreeShapeLength() const;
  void ResetShapeManager();
  // Gives `shape` the next colour in deal order, as a deal does.
  void SetSpriteForCurrentShape(engine::GameObject& shape);
  void ReAnimateShapes(bool singleShape);
  void ResetShapePosition();
  void OnShapeMovedIn(engine::Ref<engine::GameObject> shapeObject, int shapeIndex);
  engine::Routine Move(engine::Ref<engine::GameObject> gm, engine::Vec3 from, engine::Vec3 to,
                       float time, std::function<void()> callback);
  void SetCurrentShapesCollidersActive(bool active);
  void CenterBottomShapesPositionsAround(engine::Vec3 gridCenter);
  void AdjustGrabZonesRenderSizeAndPosition(engine::GameObject& shape);
  float GrabZoneHeight() const;
  bool CanCreateShapeNamed(const std::string& name) const;
  engine::GameObject* GetShapeNamed(const std::string& name, bool randomRotation);
  std::string GetSinglePieceShapeName() const;
  // The world position of slot `index`.
  engine::Vec3 ShapePosition(int index) const;

  // Rotation mode.
  void EnableRotationUI(bool enable);
  bool GetRotationStatus() const;
  void OnRotationToggleValueChange(bool rotationEnabled);
  void OnRotationButtonClick(int index);
  void RotateShapeClockwise(engine::Ref<engine::GameObject> shape, int rotations);
  bool CantRotate(int shapeIndex) const;
  engine::Routine AutoRotateShapeClockwise(engine::Ref<engine::GameObject> shape, int fitRotationVariant);
  void EnableRotationButton(int shapePositionIndex);
  void DisableRotationButton(int shapePositionIndex);
  void TryToEnableAllRotationButtons();
  void DisableAllRotationButtons();
  void HighlightRotation();
  static std::string rotationToggleOnText();
  static std::string rotationToggleOffText();

  // Fit testing and the move check.
  bool IsFitSquareToGrid(const CellStructure& cellStructure, std::vector<Placement>& firstTwoFittedShapeCoords) const;
  bool IsFitHexaToGrid(const CellStructure& cellStructure, std::vector<Placement>& firstTwoFittedShapeCoords) const;
  bool IsFitSquareToGridOnAnyRotation(int shapeIndex, int& fitRotation);
  bool IsFitHexaToGridOnAnyRotation(int shapeIndex, int& fitRotation);
  void CheckShapeFits(int piece);
  engine::Routine CheckIfCurrentShapesFit();
  engine::Routine HasMove();
  engine::Routine HasMoveSquare();
  engine::Routine HasMoveHexa();
  bool AllHexaCurrentBottomShapesExist() const;
  // The move check for a board or tray that changed without a drop (a new level's board, a
  // revive's deal): such a board may leave no place for any tray piece, and then the game ends.
  void CheckMovesAfterChange();
  // The move check; `skipWhileLevelChanges`: nothing while a level change is under way.
  engine::Routine MoveCheck(bool skipWhileLevelChanges);
  // The last move check's choice of a piece to turn (-1: none) and its turns (square only).
  int FitVariantShapeIndex() const { return fitVariantShapeIndex; }
  int FitRotationVariant() const { return fitRotationVariant; }

  // Game end.
  void HandleNoMoreMoves(Vantile::GameEvents eventToSend);
  // The restored tray is that of a game saved at its end: the end that follows is the one the
  // last launch counted and reported already (cleared by the next piece dealt).
  void MarkEndResumed() { _endResumed = true; }
  static void GameEnded();
  engine::Event<> OnNoMoreMoves;

  bool FadingOutPiece() const { return _fadingOutPiece; }
  void SetFadingOutPiece(bool value) { _fadingOutPiece = value; }
  bool MovingPieceIn() const { return _movingPieceIn; }
  void SetMovingPieceIn(bool value) { _movingPieceIn = value; }
  // Moving while a piece slides in or fades out, a routine of the tray (slides, fit refreshes, the
  // move check and its automatic turn) or of a piece in a slot (its turn) runs, or a tween of its
  // pieces plays.
  Vantile::Busy BusyNow() const override;

  // Public tray state and scene references (set in the scene).
  std::array<bool, 3> isFreePosition{true, true, true};
  int shapeSpriteIndex = 0;
  std::array<engine::Ref<engine::SpriteRenderer>, 3> grabZoneRenderers;
  engine::Ref<engine::GameObject> grabZone;
  float BottomShapesOffset = 0;
  std::array<engine::Ref<engine::GameObject>, 3> shapePositions;  // slot markers
  engine::Ref<engine::GameObject> instantiatePosition;
  std::array<engine::Ref<engine::GameObject>, 3> currentShapes;
  engine::Ref<engine::GameObject> rotationToggleCanvas;
  engine::Ref<engine::Toggle> rotationToggle;
  engine::Ref<engine::Text> rotationToggleLabel;
  std::array<engine::Ref<engine::GameObject>, 3> rotationIconCanvases;  // rotate buttons
  engine::Ref<engine::GameObject> rotationHighlight;
  engine::Ref<engine::GameObject> rotationClickAnimation;
  bool isResetShape = false;

  // What the tray calls out to. Empty members use the real collaborators (the pool, the piece's
  // own animated turn, the fit refresh and the move check); test fixtures replace them to build a
  // tray without a catalogue or real pieces.
  struct Collaborators {
    std::function<engine::GameObject*(bool forceSinglePieceShape, bool randomRotation)> drawPiece;
    std::function<void(engine::GameObject& piece, std::function<void()> onTurnEnd)> turnPiece;
    std::function<void(int slot)> refreshFit;
    std::function<void()> refreshAllFits;  // when a piece has reached its slot
    std::function<void()> startMoveCheck;
  };
  Collaborators collaborators;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Slides the piece of slot `from` into slot `to`; false when slot `from` is empty.
  bool SlideSlot(int from, int to);
  static bool IsRotatable(const engine::GameObject* shape);
  static void SendPositionIndex(engine::GameObject& shape, int index);
  // The slot holding `shape`, or -1.
  int SlotOf(const engine::GameObject* shape) const;
  static bool IsTraySlot(int index) { return index >= 0 && index < 3; }
  // The fit refresh after a turn (the fixture's, when one is set).
  void RefreshFitAfterTurn(int slot);
  // The orientation test of the piece in `slot`: its hint is refreshed, the fit rotation
  // returned (-1 nowhere).
  int TestOrientations(int slot, const GridManagerScript& grid, PieceInputBase& piece, bool hex,
                       bool isSymmetrical);

  static engine::Ref<ShapeManagerScript>& shapeManagerInstance() { return Vantile::RegisteredInstance<ShapeManagerScript>(); }
  bool _rotationToggleEnabled = true;
  bool _subscribedToRotationToggle = false;
  bool _fadingOutPiece = false;
  bool _movingPieceIn = false;
  bool _endResumed = false;
  // Move-check state.
  int fitVariantShapeIndex = -1;
  int fitRotationVariant = -1;
  // Storage the orientation tests write a hint into before it is exchanged with the piece's.
  std::vector<Placement> _hintScratch;
  // Each slot's piece made ready for the bit test, remade when the piece or the board changes.
  std::array<Vantile::FitScan::Orientations, 3> _preparedFits;
  int _squareHighlightRotationId = 0;
  int _hexHighlightRotationId = 0;
};
