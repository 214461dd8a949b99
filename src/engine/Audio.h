#pragma once
// The engine's audio system: it holds the backend output and the mixer, and once a frame advances
// the mixer's fades and hands every playing voice its volume (source volume x one-shot scale x
// mixer group gain), so mixer changes are heard on sounds already playing. Reached by
// `world.GetSystem<Audio>()`. Without an output nothing plays and sources read as not playing.
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/AudioOutput.h"
#include "engine/Object.h"
#include "engine/System.h"

namespace engine {

class AudioSource;

class Audio : public System {
 public:
  // The backend, not owned (it must outlive the world's audio) ...
  void SetOutput(AudioOutput* output);
  // ... or owned by the audio system.
  void SetOutput(std::unique_ptr<AudioOutput> output);
  AudioOutput* output() const { return output_; }

  AudioMixer& mixer() { return mixer_; }
  const AudioMixer& mixer() const { return mixer_; }

  void OnTweens(World& world) override;

 private:
  friend class AudioSource;
  // Starts a voice for a source; 0 when nothing plays.
  int StartVoice(AudioSource& source, const AudioClip& clip, float volume, bool loop);

  AudioOutput* output_ = nullptr;
  std::unique_ptr<AudioOutput> owned_;
  AudioMixer mixer_;
  std::vector<Ref<AudioSource>> sounding_;  // sources with voices to keep up to date
};

}  // namespace engine
