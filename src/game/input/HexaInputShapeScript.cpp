#include "game/input/HexaInputShapeScript.h"

#include "game/board/GridManagerScript.h"
#include "game/pieces/FitScan.h"

void HexaInputShapeScript::Init(const Vantile::Shapes::ShapeData& /*data*/,
                                const std::vector<engine::Ref<Vantile::ShapeScript>>& /*cells*/) {
  // not built yet
}

void HexaInputShapeScript::SetPositionIndex(const std::string& /*index*/) {
  // not built yet
}

void HexaInputShapeScript::PickUp() {
  // not built yet
}

void HexaInputShapeScript::Drag(engine::Vec2 /*pointerPosition*/) {
  // not built yet
}

void HexaInputShapeScript::Drop(bool /*forceDropToBottom*/) {
  // not built yet
}

void HexaInputShapeScript::CheckFit(Vector2Int /*boardSquareHexCoordinate*/,
                                    engine::Vec2 /*cellWorldPos*/) {
  // not built yet
}

void HexaInputShapeScript::EnableHighlightOnLastFitPos() {
  // not built yet
}

void HexaInputShapeScript::NoFit() {
  // not built yet
}

std::optional<HexaInputShapeScript::Placement> HexaInputShapeScript::CheckFitAtLocation(
    Vector2Int boardSquareCoordinate, const CellStructure& cellStructure) {
  const GridManagerScript* grid = GridManagerScript::Instance();
  if (grid == nullptr) return std::nullopt;
  return Vantile::FitScan::CheckFitAtLocation(
      [grid](Vector2Int c) { return grid->GetClearanceGridValue(c); }, boardSquareCoordinate,
      cellStructure, /*hex=*/true);
}

void HexaInputShapeScript::UpdateFitStatus(int /*newShapeFitStatus*/) {
  // not built yet
}

void HexaInputShapeScript::RunFitStatusAnimation(bool /*wasFittingOnPreviousCheck*/) {
  // not built yet
}

void HexaInputShapeScript::OnCompleteFadingOut() {
  // not built yet
}

void HexaInputShapeScript::ShowNoFitPanel() {
  // not built yet
}

void HexaInputShapeScript::ToggleHintOnBoard(const Placement& /*fittedShapeCoords*/,
                                             bool /*state*/) {
  // not built yet
}

void HexaInputShapeScript::RotateClockwise180Degrees(std::function<void()> /*onRotationEnd*/) {
  // not built yet
}

void HexaInputShapeScript::RotateClockwise180DegreesInstantly() {
  // not built yet
}

engine::Vec3 HexaInputShapeScript::GetGrabZoneSize() const {
  // not built yet
  return {};
}

void HexaInputShapeScript::OnEnable() {
  // not built yet
}

void HexaInputShapeScript::OnDisable() {
  // not built yet
}

void HexaInputShapeScript::OnDestroy() {
  // not built yet
}

void HexaInputShapeScript::Update() {
  // not built yet
}

bool HexaInputShapeScript::OnMessage(std::string_view /*message*/,
                                     const engine::MessageArg& /*arg*/) {
  // not built yet
  return false;
}

void HexaInputShapeScript::FitShapeToGrid() {
  // not built yet
}

void HexaInputShapeScript::ResetPosition() {
  // not built yet
}

void HexaInputShapeScript::RunHighlightCheck() {
  // not built yet
}

void HexaInputShapeScript::ArmHighlightStayTimer() {
  // not built yet
}

void HexaInputShapeScript::HighlightFittedCoordinates() {
  // not built yet
}

bool HexaInputShapeScript::InTutorialAndShapeNotOverTargetPosition() const {
  // not built yet
  return false;
}

void HexaInputShapeScript::CheckRemainingChildren() {
  // not built yet
}

void HexaInputShapeScript::CheckOnDrop(engine::GameObject* /*pickedUpShape*/) {
  // not built yet
}

engine::Routine HexaInputShapeScript::InitGridFitCollider() {
  // not built yet
  co_return;
}

engine::Routine HexaInputShapeScript::IncreaseShapeDistance(float /*from*/, float /*to*/,
                                                            float /*time*/) {
  // not built yet
  co_return;
}

engine::Routine HexaInputShapeScript::ScaleTo(engine::Vec3 /*from*/, engine::Vec3 /*to*/,
                                              float /*time*/) {
  // not built yet
  co_return;
}

engine::Routine HexaInputShapeScript::MoveTo(engine::Vec3 /*from*/, engine::Vec3 /*to*/,
                                             float /*time*/) {
  // not built yet
  co_return;
}

engine::Routine HexaInputShapeScript::RotateInstantly() {
  // not built yet
  co_return;
}
