/*
 * Turns play calls into backend voices and keeps a record of each with its id, scale and last sent
 * volume. Play and PlayOneShot add records through Audio::StartVoice, StopVoices removes them, and
 * Audio calls Refresh to drop ended voices and pass on volume changes. A voice id of 0 is not
 * stored, so each record stands for a voice the output did start.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

// Voice ids belong to the original; a copy holding them would pause or stop the original's sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      outputAudioMixerGroup(other.outputAudioMixerGroup) {}

Audio* AudioSource::TheAudio() const { return &world().GetSystem<Audio>(); }

bool AudioSource::CanPlay(const AudioClip& what) const {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source on '" + gameObject().name() + "'");
    return false;
  }
  return !what.empty();
}

float AudioSource::TargetVolume(const Audio& audio, float scale) const {
  // Negative factors count as 0 and a result that is not finite becomes silence. Volume 0.5, scale
  // 0.5 and a group gain of 0.1 give 0.025.
  float v = std::max(0.0f, volume) * std::max(0.0f, scale) * audio.mixer().GroupGain(outputAudioMixerGroup);
  return std::isfinite(v) ? v : 0.0f;
}

void AudioSource::Play() {
  // Runs before the check, so a Play that is refused still ends the previous main clip.
  StopVoices(true);
  if (!CanPlay(clip)) return;
  Audio& audio = *TheAudio();
  Voice v;
  v.main = true;
  v.sentVolume = TargetVolume(audio, 1);
  v.id = audio.StartVoice(*this, clip, v.sentVolume, loop);
  if (v.id != 0) voices_.push_back(v);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (!CanPlay(oneShot)) return;
  Audio& audio = *TheAudio();
  Voice v;
  // Kept with the voice because Refresh needs it to work out the volume again later.
  v.scale = volumeScale;
  v.sentVolume = TargetVolume(audio, volumeScale);
  v.id = audio.StartVoice(*this, oneShot, v.sentVolume, false);
  if (v.id != 0) voices_.push_back(v);
}

void AudioSource::Pause() {
  AudioOutput* out = TheAudio()->output();
  for (auto& v : voices_) {
    if (v.paused || out == nullptr) continue;
    out->Pause(v.id);
    v.paused = true;
  }
}

void AudioSource::UnPause() {
  AudioOutput* out = TheAudio()->output();
  for (auto& v : voices_) {
    if (!v.paused || out == nullptr) continue;
    out->Resume(v.id);
    v.paused = false;
  }
}

void AudioSource::Stop() { StopVoices(false); }

void AudioSource::StopVoices(bool mainOnly) {
  AudioOutput* out = TheAudio()->output();
  // The predicate also does the stopping: remove_if calls it once per voice, and returning true
  // drops the record. Without an output the records are simply dropped.
  auto stop = [&](const Voice& v) {
    if (mainOnly && !v.main) return false;
    if (out != nullptr) out->Stop(v.id);
    return true;
  };
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), stop), voices_.end());
}

bool AudioSource::isPlaying() const {
  if (voices_.empty()) return false;
  const AudioOutput* out = TheAudio()->output();
  if (out == nullptr) return false;
  return std::any_of(voices_.begin(), voices_.end(),
                     [out](const Voice& v) { return !v.paused && out->IsPlaying(v.id); });
}

bool AudioSource::isPaused() const {
  return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.paused; });
}

bool AudioSource::Refresh(Audio& audio) {
  AudioOutput* out = audio.output();
  // With no output the ids mean nothing any more; returning false takes the source off Audio's
  // list.
  if (out == nullptr) {
    voices_.clear();
    return false;
  }
  // Paused voices stay whatever the output reports, so that UnPause can still find them.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [out](const Voice& v) { return !v.paused && !out->IsPlaying(v.id); }),
                voices_.end());
  for (auto& v : voices_) {
    float target = TargetVolume(audio, v.scale);
    // Compared with the last volume sent, so a steady voice costs no backend call.
    if (std::fabs(target - v.sentVolume) > 1e-6f) {
      out->SetVolume(v.id, target);
      v.sentVolume = target;
    }
  }
  return !voices_.empty();
}

void AudioSource::OnDisable() {
  if (!voices_.empty()) Stop();
}

}  // namespace engine
