#include "game/input/ShapeDragController.h"

namespace Vantile {

void ShapeDragController::PickUpShape(engine::GameObject* /*shape*/) {
  // not built yet
}

void ShapeDragController::DropShape(bool /*forceDropToBottom*/) {
  // not built yet
}

void ShapeDragController::NotifyShapePointerDown(engine::GameObject* /*shape*/,
                                                 engine::Vec2 /*position*/) {
  // not built yet
}

void ShapeDragController::NotifyShapePointerEnter(engine::GameObject* /*shape*/,
                                                  engine::Vec2 /*position*/) {
  // not built yet
}

void ShapeDragController::NotifyShapePointerMove(engine::GameObject* /*shape*/,
                                                 engine::Vec2 /*position*/) {
  // not built yet
}

void ShapeDragController::NotifyShapePointerUp(engine::GameObject* /*shape*/) {
  // not built yet
}

void ShapeDragController::Start() {
  // not built yet
}

void ShapeDragController::Update() {
  // not built yet
}

void ShapeDragController::OnNewLevelStartLoading() {
  // not built yet
}

void ShapeDragController::OnNewLevelLoaded() {
  // not built yet
}

void ShapeDragController::OnNoMoreMoves() {
  // not built yet
}

void ShapeDragController::OnGameRevived() {
  // not built yet
}

void ShapeDragController::OnPanelOpened() {
  // not built yet
}

}  // namespace Vantile
