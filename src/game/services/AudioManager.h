#pragma once
// Plays the game's sound effects by clip name and keeps the sound and music switches.
// PlayAudioClip is static and does nothing when no audio object is in the scene, so game logic
// can play sounds in tests without one.
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Vantile {

class AudioManager : public engine::Component {
 public:
  static AudioManager* Instance() { return audioManager.Get(); }

  // Plays the effect clip `audioClipName` once at this volume and pitch on the live manager.
  static void PlayAudioClip(std::string_view audioClipName, float volume, float pitch);
  // Stored switches "isSound" (default 1) and "isMusic" (default 0), written when missing.
  static bool IsSound();
  static void SetIsSound(bool on);
  static bool IsMusic();
  static void SetIsMusic(bool on);

 protected:
  void Awake() override;

 private:
  static inline engine::Ref<AudioManager> audioManager;
};

}  // namespace Vantile
