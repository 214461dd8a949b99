#pragma once
// Groups a user-interface subtree: its alpha multiplies everything below it (nested groups
// multiply), blocksRaycasts = false lets pointers pass through the whole subtree to what lies
// below, and interactable = false switches off the buttons and toggles in it.
#include "engine/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Cloneable<CanvasGroup> {
 public:
  using EngineKindOf = CanvasGroup;
  static constexpr uint32_t kEngineKind = ComponentKind::kCanvasGroup;
  CanvasGroup() { AddEngineKind(kEngineKind); }

  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;

  // Whether every enabled group on the object and above it is interactable.
  static bool AllowsInteraction(const GameObject& object);
  // The product of the alphas of the enabled groups on the object and above it.
  static float GroupAlpha(const GameObject& object);
};

}  // namespace engine
