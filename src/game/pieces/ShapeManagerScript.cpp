#include "game/pieces/ShapeManagerScript.h"

void ShapeManagerScript::GetNewShape(bool /*randomRotation*/, bool /*forceSinglePieceShape*/) {
  // not built yet
}

int ShapeManagerScript::GetFreeShapePosition() {
  // not built yet
  return 0;
}

void ShapeManagerScript::SetCurShape(engine::GameObject* /*shape*/, int /*index*/) {
  // not built yet
}

void ShapeManagerScript::SetShapeFreePosition(int /*index*/) {
  // not built yet
}

void ShapeManagerScript::ResetFreePos(int /*index*/) {
  // not built yet
}

void ShapeManagerScript::FreeAllPositions() {
  // not built yet
}

int ShapeManagerScript::GetFreeShapeLength() const {
  // not built yet
  return 0;
}

void ShapeManagerScript::ResetShapeManager() {
  // not built yet
}

void ShapeManagerScript::ReAnimateShapes(bool /*singleShape*/) {
  // not built yet
}

void ShapeManagerScript::ResetShapePosition() {
  // not built yet
}

void ShapeManagerScript::OnShapeMovedIn(engine::Ref<engine::GameObject> /*shapeObject*/,
                                        int /*shapeIndex*/) {
  // not built yet
}

engine::Routine ShapeManagerScript::Move(engine::Ref<engine::GameObject> /*gm*/,
                                         engine::Vec3 /*from*/, engine::Vec3 /*to*/, float /*time*/,
                                         std::function<void()> /*callback*/) {
  // not built yet
  co_return;
}

void ShapeManagerScript::SetCurrentShapesCollidersActive(bool /*active*/) {
  // not built yet
}

void ShapeManagerScript::CenterBottomShapesPositionsAround(engine::Vec3 /*gridCenter*/) {
  // not built yet
}

void ShapeManagerScript::AdjustGrabZonesRenderSizeAndPosition(engine::GameObject& /*shape*/) {
  // not built yet
}

float ShapeManagerScript::GrabZoneHeight() const {
  // not built yet
  return 0;
}

bool ShapeManagerScript::CanCreateShapeNamed(const std::string& /*name*/) const {
  // not built yet
  return false;
}

engine::GameObject* ShapeManagerScript::GetShapeNamed(const std::string& /*name*/,
                                                      bool /*randomRotation*/) {
  // not built yet
  return nullptr;
}

std::string ShapeManagerScript::GetSinglePieceShapeName() const {
  // not built yet
  return {};
}

engine::Vec3 ShapeManagerScript::ShapePosition(int /*index*/) const {
  // not built yet
  return {};
}

void ShapeManagerScript::EnableRotationUI(bool /*enable*/) {
  // not built yet
}

bool ShapeManagerScript::GetRotationStatus() const {
  // not built yet
  return false;
}

void ShapeManagerScript::OnRotationToggleValueChange(bool /*rotationEnabled*/) {
  // not built yet
}

void ShapeManagerScript::OnRotationButtonClick(int /*index*/) {
  // not built yet
}

void ShapeManagerScript::RotateShapeClockwise(engine::Ref<engine::GameObject> /*shape*/,
                                              int /*rotations*/) {
  // not built yet
}

bool ShapeManagerScript::CantRotate(int /*shapeIndex*/) const {
  // not built yet
  return false;
}

engine::Routine ShapeManagerScript::AutoRotateShapeClockwise(
    engine::Ref<engine::GameObject> /*shape*/, int /*fitRotationVariant*/) {
  // not built yet
  co_return;
}

void ShapeManagerScript::EnableRotationButton(int /*shapePositionIndex*/) {
  // not built yet
}

void ShapeManagerScript::DisableRotationButton(int /*shapePositionIndex*/) {
  // not built yet
}

void ShapeManagerScript::TryToEnableAllRotationButtons() {
  // not built yet
}

void ShapeManagerScript::DisableAllRotationButtons() {
  // not built yet
}

void ShapeManagerScript::HighlightRotation() {
  // not built yet
}

std::string ShapeManagerScript::rotationToggleOnText() {
  // not built yet
  return {};
}

std::string ShapeManagerScript::rotationToggleOffText() {
  // not built yet
  return {};
}

void ShapeManagerScript::HandleNoMoreMoves(Vantile::GameEvents /*eventToSend*/) {
  // not built yet
}

void ShapeManagerScript::GameEnded() {
  // not built yet
}

void ShapeManagerScript::Awake() {
  // not built yet
}

void ShapeManagerScript::OnEnable() {
  // not built yet
}

void ShapeManagerScript::OnDisable() {
  // not built yet
}

void ShapeManagerScript::SetSpriteForCurrentShape(engine::GameObject& /*shape*/) {
  // not built yet
}

void ShapeManagerScript::SlideSlot(int /*from*/, int /*to*/) {
  // not built yet
}
