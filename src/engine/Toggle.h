#pragma once
// An on/off switch: a click flips isOn and raises onValueChanged with the new value. `graphic`
// (a checkmark) is shown only while on. SetIsOnWithoutNotify changes the value quietly, for code
// that restores stored settings.
#include <memory>

#include "engine/Event.h"
#include "engine/IPointerClickHandler.h"
#include "engine/Selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;
  Ref<Graphic> graphic;  // shown while on (may be empty)

  Toggle() = default;
  // A copy keeps the value and handlers but not `graphic`, which belongs to the original's tree.
  Toggle(const Toggle& other)
      : Selectable(other), IPointerClickHandler(other), onValueChanged(other.onValueChanged), isOn_(other.isOn_) {}
  Toggle& operator=(const Toggle&) = delete;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);  // raises onValueChanged when the value changes
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& eventData) override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Toggle>(*this); }

 protected:
  void OnEnable() override;

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace engine
