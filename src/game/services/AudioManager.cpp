#include "game/services/AudioManager.h"

namespace Vantile {

void AudioManager::PlayAudioClip(std::string_view /*audioClipName*/, float /*volume*/,
                                 float /*pitch*/) {
  // not built yet
}

bool AudioManager::IsSound() {
  // not built yet
  return false;
}

void AudioManager::SetIsSound(bool /*on*/) {
  // not built yet
}

bool AudioManager::IsMusic() {
  // not built yet
  return false;
}

void AudioManager::SetIsMusic(bool /*on*/) {
  // not built yet
}

void AudioManager::Awake() {
  // not built yet
}

}  // namespace Vantile
