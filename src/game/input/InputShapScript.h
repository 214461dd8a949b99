#pragma once
// A square piece (on its root object): waits in a tray slot, is lifted and follows the finger,
// highlights the board cells it would fill (with a short sticky grace), and on release snaps into
// them and starts the line clear, or flies back to its slot. It also shows its fit status (fade,
// shake), the no-fit banner and the placement hint, and turns by quarter turns.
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
#include "game/SceneAccess.h"
#include "game/pieces/Placement.h"

namespace Vantile {
namespace Shapes {
struct ShapeData;
}
class ShapeScript;
}  // namespace Vantile
class GridManagerScript;

class InputShapScript : public engine::Component {
 public:
  using Vector2Int = Vantile::Vector2Int;
  using CellStructure = Vantile::CellStructure;
  using Placement = Vantile::Placement;

  engine::Event<> OnShapePicked;
  engine::Event<> OnShapeDropped;
  // Raised when the no-fit banner tells the player to rotate; the tray subscribes.
  static inline engine::Event<> HighlightRotation;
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

  // Reported by cell 0's trigger contacts.
  void CheckFit(Vector2Int boardSquareCoordinate, engine::Vec2 cellWorldPos);
  void EnableHighlightOnLastFitPos();
  void NoFit();

  // The anchor test: cell (a, b) lands on board cell (X + a, Y - b); none when any is not free.
  static std::optional<Placement> CheckFitAtLocation(Vector2Int boardSquareCoordinate, const CellStructure& cellStructure);
  static Vector2Int ResolveBoardCoordinate(Vector2Int anchor, Vector2Int cell) {
    return {anchor.x + cell.x, anchor.y - cell.y};
  }

  // Fit status, hints, rotation.
  void UpdateFitStatus(int newShapeFitStatus);
  void RunFitStatusAnimation(bool wasFittingOnPreviousCheck);
  void RunPickedUpConsistencyCheck();
  void OnCompleteFadingOut();
  void ShowNoFitPanel();
  void ToggleHintOnBoard(const Placement& fittedBoardCoords, bool state);
  void TryShowHintOnBoard();
  void RotateClockwise90Degrees(std::function<void()> onRotationEnd);
  void RotateClockwise90DegreesInstantly(int rotations);

  engine::Vec3 GetGrabZoneSize() const;
  bool ShapeFitsAtCurrentRotation() const { return _shapeFitRotation == 0; }
  bool ShapeDoesntFitAtAnyRotation() const { return _shapeFitRotation == -1; }
  const CellStructure& ShapeCellStructure() const { return shapeCellStructure; }
  void SetShapeCellStructure(CellStructure cells) { shapeCellStructure = std::move(cells); }
  std::vector<Placement> FirstTwoFittedShapeCoordinates() const { return _firstTwoFittedShapeCoordinates; }
  void SetFirstTwoFittedShapeCoordinates(std::vector<Placement> placements) {
    _firstTwoFittedShapeCoordinates = std::move(placements);
  }
  int shapePositionIndex() const { return _shapePositionIndex; }
  void SetShapePositionIndex(int index) { _shapePositionIndex = index; }

  bool isPicked = false;
  bool isFitted = false;
  bool justRotated = false;
  engine::Vec3 defaultPosition{0, 0, 0};
  float shapeDistance = 0;
  float highlightStayTimer = 0;
  float highlightStayTimerMax = 0.5f;  // template value
  std::optional<Vector2Int> lastSeenShapeCoordinates;
  CellStructure shapeCellStructure;
  bool isRotatable = false;
  bool isSymmetrical = false;
  engine::Ref<engine::GameObject> dragObject;  // the carrier that follows the finger
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
  engine::Ref<engine::BoxCollider2D> pointerGrabCollider;
  engine::Ref<engine::BoxCollider2D> gridFitCollider;
  float grabColliderSize = 5;  // template value
  float startScale = 0.43f;    // template value
  bool hintWasRendered = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  bool OnMessage(std::string_view message, const engine::MessageArg& arg) override;

 private:
  friend class Vantile::Scene::SceneSetup;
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
  void ApplyInstantRotation(int rotations);
  engine::Routine InitGridFitCollider();
  engine::Routine IncreaseShapeDistance(float from, float to, float time);
  engine::Routine ScaleTo(engine::Vec3 from, engine::Vec3 to, float time);
  engine::Routine MoveTo(engine::Vec3 from, engine::Vec3 to, float time);
  engine::Routine RotateInstantly(int rotations);

  std::vector<Placement> _firstTwoFittedShapeCoordinates;
  int _shapePositionIndex = -1;
  bool _fadingOut = false;
  engine::Vec2 _lastSeenFitCellPos{0, 0};
  int _shapeFitRotation = 0;  // 0 fits as it lies, 1 only after turning, -1 nowhere
  int _shapeFitRotationAtPickUp = 0;
  float _movementLerpSpeed = 100;  // template value, per second
  bool _isRotating = false;
  float _pickedUpHalfHeight = 0;
  std::shared_ptr<const Vantile::Shapes::ShapeData> _data;  // the catalogue entry
  std::optional<Placement> _fittedBoardCoordinates;
  int _clearedTilesSubscription = 0;
  int _pickedUpSubscription = 0;
  engine::Ref<GridManagerScript> _subscribedBoard;  // the board whose OnClearedTiles we joined
  engine::RoutineHandle _instantRotation;
  int _pendingInstantRotations = 0;
};
