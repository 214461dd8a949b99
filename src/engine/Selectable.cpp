/*
 * Keeps a control's pressed state from pointer events and writes the matching colour to its target
 * graphic, both on each event and in LateUpdate, so a tint set elsewhere is overwritten.
 */
#include "engine/Selectable.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

// The pressed state and autoTarget_ are not copied; an automatic target is left empty for Awake to
// fill, while an explicit one is shared with the original.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      interactable(other.interactable),
      targetGraphic(other.autoTarget_ ? Ref<Graphic>() : other.targetGraphic),
      normalColor(other.normalColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor) {}

void Selectable::Awake() {
  if (!targetGraphic) {
    targetGraphic = gameObject().GetComponent<Graphic>();
    autoTarget_ = true;
  }
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

void Selectable::LateUpdate() { ApplyTint(); }  // follows interactable and canvas-group changes

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.Get();
  if (g == nullptr) return;
  // Disabled wins over pressed, whatever pressed_ holds.
  if (!IsInteractable())
    g->tint = disabledColor;
  else
    g->tint = pressed_ ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(PointerEventData&) {
  // A press on a control that is not interactable is not remembered.
  pressed_ = IsInteractable();
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

}  // namespace engine
