#pragma once
// Plays the engine's sounds through SDL_mixer.
//
// Each clip is synthesized (ClipSynth) the first time it is played or measured, wrapped in a WAV header and loaded with
// Mix_LoadWAV_RW so SDL_mixer converts it to the device's format. A voice is one mixer channel
// (32 of them); voice ids are never reused, so a stale id cannot stop a newer sound on the same
// channel. Pitch resamples the clip (cached per pitch step of 1/100). Without an audio device the
// dummy audio driver is used, so clips still start, run for their length and end.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/AudioOutput.h"

struct Mix_Chunk;

namespace platform {

class SdlAudioOutput : public engine::AudioOutput {
 public:
  static constexpr int kChannels = 32;

  // `dummyDevice`: mix into SDL's dummy driver (offscreen runs), never a real device. Nothing is
  // opened until the first sound plays.
  explicit SdlAudioOutput(bool dummyDevice = false);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  int Play(const std::string& clip, float volume, float pitch, bool loop) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  float ClipLength(const std::string& clip) const override;

  bool open() const { return open_; }  // the device is opened by the first Play

 private:
  bool Open();
  Mix_Chunk* Chunk(const std::string& clip, float pitch);
  const std::vector<float>* Samples(const std::string& clip) const;  // null for an unknown clip
  int Channel(int voice) const;  // the channel still playing this voice, or -1

  bool open_ = false;
  bool tried_ = false;
  bool dummyDevice_;
  mutable std::map<std::string, std::vector<float>> samples_;
  std::map<std::pair<std::string, int>, Mix_Chunk*> chunks_;
  std::vector<int> channelVoice_;
  int nextVoice_ = 1;
};

}  // namespace platform
