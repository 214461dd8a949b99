#pragma once
// An audio output that mixes in software: every voice is a clip of ClipSynth (the music streamed
// from MusicSynth) with its own place, pitch, volume and pause, and Render() mixes the next
// samples of all of them into one mono stream, moving them on. A voice ends when its clip is
// played through (a looping one never), so isPlaying follows the samples actually mixed.
//
// The headless driver moves it on by one frame's samples after every frame, mixing them only
// when the run is recorded, so a recorded run and an unrecorded one play the game alike. Volume
// changes glide over the next block mixed, so the frame-by-frame steps of a fade do not crackle.
// The mix is clamped to -1..1; clampedSamples() counts the samples that had to be.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioOutput.h"
#include "platform/audio/ClipSynth.h"

namespace platform {

class SoftwareMixer : public engine::AudioOutput {
 public:
  static constexpr int kSampleRate = 44100;

  int Play(const std::string& clip, float volume, float pitch, bool loop) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  float ClipLength(const std::string& clip) const override;

  // Mixes the next `count` samples of every playing voice into `out` (overwriting it).
  void Render(float* out, int count);
  // Moves every voice on by `count` samples without mixing them.
  void Skip(int count);

  int64_t clampedSamples() const { return clamped_; }
  int voiceCount() const { return static_cast<int>(voices_.size()); }

 private:
  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;  // null for the streamed music
    double position = 0;                                 // in the clip's samples
    double length = 0;
    float pitch = 1;
    float volume = 0;  // where the next block starts
    float target = 0;  // where it ends
    bool loop = false;
    bool paused = false;
  };
  void Advance(int count, float* out);

  std::map<int, Voice> voices_;
  std::vector<float> scratch_;
  int64_t clamped_ = 0;
  int nextVoice_ = 1;
  EffectsMadeAhead effects_;  // last, so the thread is joined first
};

}  // namespace platform
