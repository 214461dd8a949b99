/*
 * Reads the switches from AudioManager's static methods, and the volumes and music source through
 * its instance. With no instance the volumes stay 0 and musicPlaying is false, so a 0 here may
 * mean that no mixer was read.
 */
#include "driver/AudioState.h"

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/World.h"
#include "game/services/AudioManager.h"

namespace driver {

nlohmann::ordered_json AudioState() {
  // The ordered type keeps the keys in the order they are added below.
  nlohmann::ordered_json a;
  a["sound"] = Vantile::AudioManager::IsSound();
  a["music"] = Vantile::AudioManager::IsMusic();
  Vantile::AudioManager* manager = Vantile::AudioManager::Instance();
  float master = 0, music = 0;
  if (manager != nullptr) {
    const engine::AudioMixer& mixer = manager->world().GetSystem<engine::Audio>().mixer();
    mixer.GetFloat("MasterVolume", master);
    mixer.GetFloat("MusicVolume", music);
  }
  a["masterVolume"] = master;
  a["musicVolume"] = music;
  const engine::AudioSource* source = manager != nullptr ? manager->musicSource.Get() : nullptr;
  a["musicPlaying"] = source != nullptr && source->isPlaying();
  return a;
}

}  // namespace driver
