#include "game/input/InputShapScript.h"

#include "game/board/GridManagerScript.h"
#include "game/pieces/FitScan.h"

void InputShapScript::Init(const Vantile::Shapes::ShapeData& /*data*/,
                           const std::vector<engine::Ref<Vantile::ShapeScript>>& /*cells*/) {
  // not built yet
}

void InputShapScript::SetPositionIndex(const std::string& /*index*/) {
  // not built yet
}

void InputShapScript::PickUp() {
  // not built yet
}

void InputShapScript::Drag(engine::Vec2 /*pointerPosition*/) {
  // not built yet
}

void InputShapScript::Drop(bool /*forceDropToBottom*/) {
  // not built yet
}

void InputShapScript::CheckFit(Vector2Int /*boardSquareCoordinate*/,
                               engine::Vec2 /*cellWorldPos*/) {
  // not built yet
}

void InputShapScript::EnableHighlightOnLastFitPos() {
  // not built yet
}

void InputShapScript::NoFit() {
  // not built yet
}

std::optional<InputShapScript::Placement> InputShapScript::CheckFitAtLocation(
    Vector2Int boardSquareCoordinate, const CellStructure& cellStructure) {
  const GridManagerScript* grid = GridManagerScript::Instance();
  if (grid == nullptr) return std::nullopt;
  return Vantile::FitScan::CheckFitAtLocation(
      [grid](Vector2Int c) { return grid->GetClearanceGridValue(c); }, boardSquareCoordinate,
      cellStructure, /*hex=*/false);
}

void InputShapScript::UpdateFitStatus(int /*newShapeFitStatus*/) {
  // not built yet
}

void InputShapScript::RunFitStatusAnimation(bool /*wasFittingOnPreviousCheck*/) {
  // not built yet
}

void InputShapScript::RunPickedUpConsistencyCheck() {
  // not built yet
}

void InputShapScript::OnCompleteFadingOut() {
  // not built yet
}

void InputShapScript::ShowNoFitPanel() {
  // not built yet
}

void InputShapScript::ToggleHintOnBoard(const Placement& /*fittedBoardCoords*/, bool /*state*/) {
  // not built yet
}

void InputShapScript::TryShowHintOnBoard() {
  // not built yet
}

void InputShapScript::RotateClockwise90Degrees(std::function<void()> /*onRotationEnd*/) {
  // not built yet
}

void InputShapScript::RotateClockwise90DegreesInstantly(int /*rotations*/) {
  // not built yet
}

engine::Vec3 InputShapScript::GetGrabZoneSize() const {
  // not built yet
  return {};
}

void InputShapScript::OnEnable() {
  // not built yet
}

void InputShapScript::OnDisable() {
  // not built yet
}

void InputShapScript::OnDestroy() {
  // not built yet
}

void InputShapScript::Update() {
  // not built yet
}

bool InputShapScript::OnMessage(std::string_view /*message*/, const engine::MessageArg& /*arg*/) {
  // not built yet
  return false;
}

void InputShapScript::FitShapeToGrid() {
  // not built yet
}

void InputShapScript::ResetPosition() {
  // not built yet
}

void InputShapScript::RunHighlightCheck() {
  // not built yet
}

void InputShapScript::ArmHighlightStayTimer() {
  // not built yet
}

void InputShapScript::HighlightFittedCoordinates() {
  // not built yet
}

bool InputShapScript::InTutorialAndShapeNotOverTargetPosition() const {
  // not built yet
  return false;
}

void InputShapScript::CheckRemainingChildren() {
  // not built yet
}

void InputShapScript::CheckOnDrop(engine::GameObject* /*pickedUpShape*/) {
  // not built yet
}

engine::Routine InputShapScript::InitGridFitCollider() {
  // not built yet
  co_return;
}

engine::Routine InputShapScript::IncreaseShapeDistance(float /*from*/, float /*to*/,
                                                       float /*time*/) {
  // not built yet
  co_return;
}

engine::Routine InputShapScript::ScaleTo(engine::Vec3 /*from*/, engine::Vec3 /*to*/,
                                         float /*time*/) {
  // not built yet
  co_return;
}

engine::Routine InputShapScript::MoveTo(engine::Vec3 /*from*/, engine::Vec3 /*to*/,
                                        float /*time*/) {
  // not built yet
  co_return;
}

engine::Routine InputShapScript::RotateInstantly(int /*rotations*/) {
  // not built yet
  co_return;
}
