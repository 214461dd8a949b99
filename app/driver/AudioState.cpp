/*
 * Copies one snapshot of the probe's audio state into a JSON object that keeps its keys in the
 * order assigned here.
 */
#include "driver/AudioState.h"

#include "game/probe/GameProbe.h"

namespace driver {

nlohmann::ordered_json AudioState() {
  const Vantile::Probe::AudioState audio = Vantile::Probe::GameProbe::Audio();
  nlohmann::ordered_json a;
  a["sound"] = audio.sound;
  a["music"] = audio.music;
  a["masterVolume"] = audio.masterVolume;
  a["musicVolume"] = audio.musicVolume;
  a["musicPlaying"] = audio.musicPlaying;
  return a;
}

}  // namespace driver
