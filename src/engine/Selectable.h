#pragma once
// The base of pressable user-interface controls (buttons, toggles): the interactable switch and
// the tint its target graphic takes while pressed or disabled. A control is interactable when its
// own flag is set and no canvas group above it says otherwise.
#include "engine/Component.h"
#include "engine/IPointerDownHandler.h"
#include "engine/IPointerExitHandler.h"
#include "engine/IPointerUpHandler.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted by the state; the object's own graphic when left empty
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  Selectable() = default;
  // A copy looks up its own object's graphic again when left to the default.
  Selectable(const Selectable& other);
  Selectable& operator=(const Selectable&) = delete;

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void ApplyTint();

 private:
  bool pressed_ = false;
  bool autoTarget_ = false;  // targetGraphic was filled in from the object's own graphic
};

}  // namespace engine
