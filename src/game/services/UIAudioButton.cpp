/*
 * Ties the click sound to the enabled state by adding one listener and keeping its id for removal.
 */
#include "game/services/UIAudioButton.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "game/services/AudioManager.h"

namespace Vantile {

void UIAudioButton::PlayOnClick() { AudioManager::PlayAudioClip(fx, 1, 1); }

void UIAudioButton::OnEnable() {
  engine::Button* button = gameObject().GetComponent<engine::Button>();
  btn = button;
  // A non-zero id means already listening; adding again would double the sound.
  if (button == nullptr || _listener != 0) return;
  _listener = button->onClick.Add([this] { PlayOnClick(); });
}

void UIAudioButton::OnDisable() {
  if (engine::Button* button = btn.Get()) button->onClick.Remove(_listener);
  _listener = 0;
}

}  // namespace Vantile
