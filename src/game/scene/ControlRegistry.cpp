/*
 * Keeps a list of name and reference pairs for each world, in registration order. Lookups scan
 * that list and drop references whose control is gone, so destroyed controls need no
 * unregistering. FindPressPoint builds on Controls and tests each candidate as a pointer would
 * meet it.
 */
#include "game/scene/ControlRegistry.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "game/ui/PanelStack.h"

namespace Vantile::Scene {

void ControlRegistry::Clear() { perWorld()._controls.clear(); }

// Names need not be unique: a repeated name adds another entry.
void ControlRegistry::Register(const std::string& name, engine::RectTransform* control) {
  perWorld()._controls.emplace_back(name, engine::Ref<engine::RectTransform>(control));
}

std::vector<engine::RectTransform*> ControlRegistry::Controls(const std::string& name) {
  std::vector<engine::RectTransform*> out;
  for (const auto& [n, ref] : perWorld()._controls)
    if (n == name)
      if (engine::RectTransform* rt = ref.Get()) out.push_back(rt);
  return out;
}

// The first control to pass every test wins, and `point` is written only then.
bool ControlRegistry::FindPressPoint(engine::World& world, const std::string& name, engine::Vec2& point) {
  // Only looks: a control the event system cannot reach is not pressable, and asking must not
  // bring a missing event system into being.
  auto* events = world.FindSystem<engine::EventSystem>();
  if (events == nullptr) return false;
  // With a panel or dialog open, only its own controls answer.
  UI::PanelStack* stack = world.FindSystem<UI::PanelStack>();
  for (engine::RectTransform* rt : Controls(name)) {
    engine::GameObject& object = rt->gameObject();
    if (!object.activeInHierarchy() || object.destroyPending()) continue;
    if (stack != nullptr && !stack->Reaches(object)) continue;
    // Counts as invisible when faded out: a group alpha of 0.01 is skipped, 0.02 goes on.
    if (engine::CanvasGroup::GroupAlpha(object) <= 0.01f) continue;
    engine::Vec2 centre = rt->screenRect().center();
    engine::GameObject* hit = events->RaycastUI(world, centre);
    if (hit == nullptr) continue;
    // A hit on a child, such as a button's label, still counts as the control; any other object
    // covers its centre.
    if (hit != &object && !hit->transform().IsChildOf(object.transform())) continue;
    point = centre;
    return true;
  }
  return false;
}

std::vector<std::string> ControlRegistry::Names() {
  std::vector<std::string> names;
  // Dead entries are skipped before the duplicate test, so a name stays listed while any of its
  // controls lives.
  for (const auto& [n, ref] : perWorld()._controls)
    if (ref && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  return names;
}

}  // namespace Vantile::Scene
