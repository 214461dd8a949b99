#include "game/board/ShapeScript.h"

namespace Vantile {

void ShapeScript::UpdateState(BlockState /*newState*/) {
  // not built yet
}

void ShapeScript::TransitionState() {
  // not built yet
}

int ShapeScript::GetPointsValue() const {
  // not built yet
  return 0;
}

void ShapeScript::ToggleOverlays(bool /*showIce*/, bool /*showCracked*/) {
  // not built yet
}

bool ShapeScript::IsBomb() const {
  // not built yet
  return false;
}

void ShapeScript::DestroyEffect(int /*effectIndex*/) {
  // not built yet
}

void ShapeScript::ExplodeEffect() {
  // not built yet
}

engine::Routine ShapeScript::ScaleTo(engine::Vec3 /*from*/, engine::Vec3 /*to*/, float /*time*/) {
  // not built yet
  co_return;
}

void ShapeScript::Awake() {
  // not built yet
}

void ShapeScript::OnEnable() {
  // not built yet
}

void ShapeScript::OnDestroy() {
  // not built yet
}

bool ShapeScript::OnMessage(std::string_view /*message*/, const engine::MessageArg& /*arg*/) {
  // not built yet
  return false;
}

void ShapeScript::OnTriggerEnter2D(engine::Collider2D& /*other*/) {
  // not built yet
}

void ShapeScript::OnTriggerStay2D(engine::Collider2D& /*other*/) {
  // not built yet
}

void ShapeScript::OnTriggerExit2D(engine::Collider2D& /*other*/) {
  // not built yet
}

void ShapeScript::CheckFit(engine::GameObject& /*boardCell*/) {
  // not built yet
}

}  // namespace Vantile
