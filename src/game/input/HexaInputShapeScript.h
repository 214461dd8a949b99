#pragma once
// A hex piece (on its root object): the hex board's counterpart of InputShapScript with the same
// life; its structure uses axial offsets whose b axis points up like the board's rows, and it
// turns by half turns.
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

class HexaInputShapeScript : public engine::Component {
 public:
  using Vector2Int = Vantile::Vector2Int;
  using CellStructure = Vantile::CellStructure;
  using Placement = Vantile::Placement;

  engine::Event<> OnShapePicked;
  engine::Event<> OnShapeDropped;
  // Separate from the square piece's event.
  static inline engine::Event<> HighlightRotation;
  static constexpr float FadingDuration = 1.2f;
  static constexpr float HighlightStayTimerMax = 0.5f;
  static constexpr float JumpHeightDp = 75;
  static constexpr float ClockwiseRotationDuration = 0.1f;
  static constexpr float CellDistanceToDropHighlight = 1.5f;

  void Init(const Vantile::Shapes::ShapeData& data, const std::vector<engine::Ref<Vantile::ShapeScript>>& cells);
  void SetPositionIndex(const std::string& index);

  void PickUp();
  void Drag(engine::Vec2 pointerPosition);
  void Drop(bool forceDropToBottom);

  void CheckFit(Vector2Int boardSquareHexCoordinate, engine::Vec2 cellWorldPos);
  void EnableHighlightOnLastFitPos();
  void NoFit();

  // The anchor test: cell (a, b) lands on board cell (X + a, Y + b).
  static std::optional<Placement> CheckFitAtLocation(Vector2Int boardSquareCoordinate, const CellStructure& cellStructure);

  void UpdateFitStatus(int newShapeFitStatus);
  void RunFitStatusAnimation(bool wasFittingOnPreviousCheck);
  void OnCompleteFadingOut();
  void ShowNoFitPanel();
  // Coordinates outside the board's width and height are skipped.
  void ToggleHintOnBoard(const Placement& fittedShapeCoords, bool state);
  void RotateClockwise180Degrees(std::function<void()> onRotationEnd);
  void RotateClockwise180DegreesInstantly();

  engine::Vec3 GetGrabZoneSize() const;
  bool ShapeFitsAtCurrentRotation() const { return _shapeFitRotation == 0; }
  bool ShapeDoesntFitAtAnyRotation() const { return _shapeFitRotation == -1; }
  const CellStructure& ShapeCellStructure() const { return shapeCellStructure; }
  void SetFirstTwoFittedShapeCoordinates(std::vector<Placement> placements) {
    _firstTwoFittedShapeCoordinates = std::move(placements);
  }
  // Read by the tray's hint logic and tests.
  const std::vector<Placement>& FirstTwoFittedShapeCoordinatesView() const { return _firstTwoFittedShapeCoordinates; }
  int shapePositionIndex() const { return _shapePositionIndex; }
  void SetShapePositionIndex(int index) { _shapePositionIndex = index; }

  bool isPicked = false;
  bool isFitted = false;
  engine::Vec3 defaultPosition{0, 0, 0};
  float shapeDistance = 0;
  float highlightStayTimer = 0;
  CellStructure shapeCellStructure;
  engine::Ref<engine::GameObject> dragObject;
  std::optional<Vector2Int> lastSeenShapeCoordinates;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
  engine::Ref<engine::BoxCollider2D> pointerGrabCollider;
  engine::Ref<engine::BoxCollider2D> gridFitCollider;
  float grabColliderSize = 5;  // template value
  float startScale = 0.43f;    // template value
  bool hintWasRendered = false;
  bool isRotatable = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  bool OnMessage(std::string_view message, const engine::MessageArg& arg) override;

 private:
  friend class Vantile::Scene::SceneSetup;
  void FitShapeToGrid();
  void ResetPosition();
  void RunHighlightCheck();
  void ArmHighlightStayTimer();
  void HighlightFittedCoordinates();
  bool InTutorialAndShapeNotOverTargetPosition() const;
  void CheckRemainingChildren();
  void CheckOnDrop(engine::GameObject* pickedUpShape);
  engine::Routine InitGridFitCollider();
  engine::Routine IncreaseShapeDistance(float from, float to, float time);
  engine::Routine ScaleTo(engine::Vec3 from, engine::Vec3 to, float time);
  engine::Routine MoveTo(engine::Vec3 from, engine::Vec3 to, float time);
  engine::Routine RotateInstantly();

  std::optional<Placement> _fittedBoardCoordinates;
  int _shapePositionIndex = -1;
  bool _fadingOut = false;
  std::vector<Placement> _firstTwoFittedShapeCoordinates;
  engine::Vec2 _lastSeenFitCellPos{0, 0};
  int _shapeFitRotation = 0;
  float _movementLerpSpeed = 100;  // template value
  bool _isRotating = false;
  bool _justRotated = false;
  float _pickedUpHalfHeight = 0;
  std::shared_ptr<const Vantile::Shapes::ShapeData> _data;
  engine::Ref<GridManagerScript> _clearedTilesBoard;  // the board whose OnClearedTiles we follow
  int _clearedTilesSubscription = 0;
  int _pickedUpSubscription = 0;
};
