#pragma once
// A panel with the sound and music switches (the main screen and the pause menu): the two buttons'
// events and the on/off pictures of their icons.
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "game/EngineForward.h"
#include "game/ui/PanelBase.h"
#include "game/ui/PanelFader.h"

namespace Vantile::UI {

// The switches' icons and their on and off pictures, from the scene.
struct SoundMusicSwitches {
  engine::Ref<engine::Image> sound;
  engine::Ref<engine::Image> music;
  engine::SpritePtr soundOn;
  engine::SpritePtr soundOff;
  engine::SpritePtr musicOn;
  engine::SpritePtr musicOff;
};

template <class T>
class SoundMusicPanel : public PanelBase<T> {
 public:
  engine::Event<> OnSoundClick;
  engine::Event<> OnMusicClick;

  // Bound to the buttons in the scene.
  void SoundClick() { PanelBase<T>::Raise(OnSoundClick); }
  void MusicClick() { PanelBase<T>::Raise(OnMusicClick); }

  void ToggleSoundIcon(bool on) { PanelFader::ShowSwitchIcon(_sound, _soundOn, _soundOff, on); }
  void ToggleMusicIcon(bool on) { PanelFader::ShowSwitchIcon(_music, _musicOn, _musicOff, on); }

  void ConfigureSwitches(const SoundMusicSwitches& config) {
    _sound = config.sound;
    _music = config.music;
    _soundOn = config.soundOn;
    _soundOff = config.soundOff;
    _musicOn = config.musicOn;
    _musicOff = config.musicOff;
  }

 protected:
  engine::Ref<engine::Image> _sound;
  engine::Ref<engine::Image> _music;
  engine::SpritePtr _soundOn;
  engine::SpritePtr _soundOff;
  engine::SpritePtr _musicOn;
  engine::SpritePtr _musicOff;
};

}  // namespace Vantile::UI
