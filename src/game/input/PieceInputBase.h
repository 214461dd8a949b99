#pragma once
// The life of a piece that both boards share, on the piece's root object: it waits scaled down in
// a tray slot, is lifted above the finger and follows it on a carrier, highlights the board cells
// it would fill (kept for a short grace when the finger slides off), and on release snaps into them
// and starts the line clear or flies back to its slot. It also shows its fit status (fade, shake),
// the no-fit banner and the one-placement hint. The square and hex pieces derive from it and
// supply what depends on the board: how a cell structure maps onto board cells, how the piece
// turns, its sizes, and the few steps whose order or texts differ between the two boards.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "game/EngineForward.h"
#include "game/rules/Placement.h"
#include "game/services/GameEvents.h"

namespace Vantile {
namespace Shapes {
struct ShapeData;
}
class ShapeScript;
}  // namespace Vantile
class GridManagerScript;

class PieceInputBase : public engine::Component {
 public:
  using Vector2Int = Vantile::Vector2Int;
  using CellStructure = Vantile::CellStructure;
  using Placement = Vantile::Placement;

  // What a board's pieces look like and report; fixed for each kind of piece.
  struct Style {
    engine::Vec3 trayCellScale;    // in the tray and after a return
    engine::Vec3 liftedCellScale;  // while lifted: the size it takes on the board
    engine::Vec3 placedCellScale;  // on the board
    const char* carrierName;       // the object that follows the finger
    std::string (*rotateOnDropMessage)();  // banner text for a piece that must turn, rotation toggle on
    Vantile::GameEvents dropEvent;    // analytics event of a placement
  };

  engine::Event<> OnShapePicked;
  engine::Event<> OnShapeDropped;
  static constexpr float FadingDuration = 1.2f;
  static constexpr float ClockwiseRotationDuration = 0.1f;
  static constexpr float CellDistanceToDropHighlight = 1.5f;
  static constexpr float JumpHeightDp = 75;

  // Once, right after the factory built the piece.
  void Init(const Vantile::Shapes::ShapeData& data, const std::vector<engine::Ref<Vantile::ShapeScript>>& cells);
  // Receives "SetPositionIndex" with the slot as decimal text.
  void SetPositionIndex(const std::string& index);

  // Driven by the drag controller.
  void PickUp();
  void Drag(engine::Vec2 pointerPosition);  // screen pixels
  void Drop(bool forceDropToBottom);

  // Reported by cell 0's trigger contacts; the anchor is the board cell under cell 0.
  void CheckFit(Vector2Int anchor, engine::Vec2 cellWorldPos);
  void EnableHighlightOnLastFitPos();
  void NoFit();

  // Fit status from the tray: 0 fits as it lies, 1 only after turning, -1 nowhere.
  void UpdateFitStatus(int newShapeFitStatus);
  void RunFitStatusAnimation(bool wasFittingOnPreviousCheck);
  void OnCompleteFadingOut();
  void ShowNoFitPanel();
  virtual void ToggleHintOnBoard(const Placement& fittedBoardCoords, bool state);

  engine::Vec3 GetGrabZoneSize() const;
  bool ShapeFitsAtCurrentRotation() const { return _shapeFitRotation == 0; }
  // 0 fits as it lies, 1 only after turning, -1 nowhere.
  int ShapeFitRotation() const { return _shapeFitRotation; }
  bool ShapeDoesntFitAtAnyRotation() const { return _shapeFitRotation == -1; }
  const CellStructure& ShapeCellStructure() const { return shapeCellStructure; }
  void SetFirstTwoFittedShapeCoordinates(std::vector<Placement> placements) {
    _firstTwoFittedShapeCoordinates = std::move(placements);
  }
  // The same, handing back the old list's storage for the next test to reuse.
  void ExchangeFirstTwoFittedShapeCoordinates(std::vector<Placement>& placements) {
    _firstTwoFittedShapeCoordinates.swap(placements);
  }
  int shapePositionIndex() const { return _shapePositionIndex; }
  void SetShapePositionIndex(int index) { _shapePositionIndex = index; }

  bool isPicked = false;
  bool isFitted = false;
  engine::Vec3 defaultPosition{0, 0, 0};
  float shapeDistance = 0;
  float highlightStayTimer = 0;
  std::optional<Vector2Int> lastSeenShapeCoordinates;
  CellStructure shapeCellStructure;
  bool isRotatable = false;
  engine::Ref<engine::GameObject> dragObject;  // the carrier that follows the finger
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
  engine::Ref<engine::BoxCollider2D> pointerGrabCollider;
  engine::Ref<engine::BoxCollider2D> gridFitCollider;
  float grabColliderSize = 5;  // template value
  float startScale = 0.43f;    // template value
  bool hintWasRendered = false;

 protected:
  explicit PieceInputBase(const Style& style) : _style(style) {}

  // The board cells the current structure would fill with cell 0 on `anchor`, or none.
  virtual std::optional<Placement> FitAtAnchor(Vector2Int anchor) const = 0;
  // Seconds the last fitting highlight stays when the finger slides off.
  virtual float HighlightStayLength() const = 0;
  // The piece's cell object for element `index` of the placement, or nullptr.
  virtual engine::Transform* PlacedCell(size_t index) = 0;
  // The last steps of every drop: clear the highlights, the hint and the banner.
  virtual void ClearDropFeedback(GridManagerScript* board) = 0;
  virtual void RaiseHighlightRotation() = 0;
  // Reads what the base does not keep from the catalogue entry; called by Init.
  virtual void ReadShapeData(const Vantile::Shapes::ShapeData& /*data*/) {}
  // Called first in PickUp.
  virtual void OnPickUp() {}
  // Called after a fit status change was stored and shown.
  virtual void OnFitStatusChanged() {}
  // Stops the piece's routines when it is lifted.
  virtual void StopRoutinesForLift() { StopAllRoutines(); }

  // The anchor test on the current board: each structure entry lands on a free board cell, mapped
  // the hex way (X + a, Y + b) or the square way (X + a, Y - b); the cells in structure order.
  static std::optional<Placement> FitOnBoard(Vector2Int anchor, const CellStructure& cellStructure, bool hex);
  void TryShowHintOnBoard();
  // Refuses (and logs) a turn of a piece that cannot turn or is turning; else marks it turning.
  bool BeginTurn();
  // What an animated turn does when it ends: the piece is free to turn again, marked as just
  // turned, and `onRotationEnd` runs if given. Safe if the piece is gone by then.
  std::function<void()> TurnEndCallback(std::function<void()> onRotationEnd);
  // Turns the root by `rootDegrees` about z and each cell back by as much.
  void TurnObjectsBy(float rootDegrees);
  // Takes a shown placement hint off the board.
  void ClearShownHint(GridManagerScript* board);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  bool OnMessage(std::string_view message, const engine::MessageArg& arg) override;

  std::vector<Placement> _firstTwoFittedShapeCoordinates;
  int _shapeFitRotation = 0;
  bool _isRotating = false;
  bool justRotated = false;  // an animated turn just ended; cleared by the next status update
  std::shared_ptr<const Vantile::Shapes::ShapeData> _data;  // the catalogue entry

 private:
  void Lift();  // the first drag step: full size, lifted, on a carrier that follows the finger
  void FitShapeToGrid();
  void ResetPosition();
  void RunHighlightCheck();
  void ArmHighlightStayTimer();
  void HighlightFittedCoordinates();
  bool InTutorialAndShapeNotOverTargetPosition() const;
  void CheckRemainingChildren();
  void CheckOnDrop(engine::GameObject* pickedUpShape);
  engine::SpritePtr CellZeroSprite() const;
  engine::Routine InitGridFitCollider();
  engine::Routine IncreaseShapeDistance(float from, float to, float time);
  engine::Routine ScaleTo(engine::Vec3 from, engine::Vec3 to, float time);
  engine::Routine MoveTo(engine::Vec3 from, engine::Vec3 to, float time);

  Style _style;
  int _shapePositionIndex = -1;
  bool _fadingOut = false;
  engine::Vec2 _lastSeenFitCellPos{0, 0};
  float _movementLerpSpeed = 100;  // template value, per second
  float _pickedUpHalfHeight = 0;
  std::optional<Placement> _fittedBoardCoordinates;
  int _clearedTilesSubscription = 0;
  int _pickedUpSubscription = 0;
  engine::Ref<GridManagerScript> _subscribedBoard;  // the board whose OnClearedTiles we joined
};
