#pragma once
// Gives the button on its object a click sound: while enabled it listens to the button's clicks
// and plays `fx` through the audio manager at full volume and pitch. The scene adds it next to
// the buttons that should click and names the clip.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/EngineForward.h"

namespace Vantile {

class UIAudioButton : public engine::Cloneable<UIAudioButton> {
 public:
  UIAudioButton() = default;
  // A copy plays the same clip and listens to its own object's button once enabled.
  UIAudioButton(const UIAudioButton& other) : engine::Cloneable<UIAudioButton>(other), fx(other.fx) {}

  void PlayOnClick();

  std::string fx;                     // the clip's name, set in the scene
  engine::Ref<engine::Button> btn;    // the button on the same object, found when enabled

 protected:
  void OnEnable() override;
  // Only the listener added here goes: the button's own action is bound in code as well, so
  // clearing every listener would take the button's action with it.
  void OnDisable() override;

 private:
  int _listener = 0;
};

}  // namespace Vantile
