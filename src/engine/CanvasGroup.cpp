/*
 * Answers questions about canvas groups by climbing from an object to its root on each call, so
 * the cost grows with depth.
 */
#include "engine/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->isActiveAndEnabled() && !g->interactable) return false;
  // An object with no group on its path is interactable.
  return true;
}

float CanvasGroup::GroupAlpha(const GameObject& object) {
  float a = 1;
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->isActiveAndEnabled()) a *= g->alpha;
  return a;
}

}  // namespace engine
