#pragma once
// The headless audio backend: plays nothing, records every clip asked for (name, volume, pitch,
// loop, frame) and keeps each voice playing for the clip's length on the world's frame clock, in
// unscaled time. Clip lengths can be registered; any other name lasts the default 0.5 s. A pitch
// of p plays a clip in length / p seconds, as resampling does. A paused voice does not count as
// playing and its time stands still.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/AudioOutput.h"
#include "engine/FrameClock.h"

namespace platform {

class HeadlessAudioOutput : public engine::AudioOutput {
 public:
  struct PlayRecord {
    std::string clip;
    float volume = 0;
    float pitch = 1;
    bool loop = false;
    int64_t frame = 0;
    int voice = 0;
  };

  explicit HeadlessAudioOutput(const engine::FrameClock& clock) : clock_(clock) {}

  void RegisterClip(const std::string& clip, float seconds) { lengths_[clip] = seconds; }
  void SetDefaultClipLength(float seconds) { defaultLength_ = seconds; }

  int Play(const std::string& clip, float volume, float pitch, bool loop) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  float ClipLength(const std::string& clip) const override;

  // Every play since the start (or the last ClearPlays), oldest first.
  const std::vector<PlayRecord>& plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }
  // The volume a voice has now (after mixer changes); -1 for an unknown voice.
  float VolumeOf(int voice) const;
  int PlayingCount() const;

 private:
  struct Voice {
    double start = 0;     // unscaled time the voice began, moved on by pauses
    double pausedAt = 0;
    double duration = 0;  // seconds of sound; loops never end
    float volume = 0;
    bool loop = false;
    bool paused = false;
    bool stopped = false;
  };
  double Now() const { return clock_.unscaledTime; }

  const engine::FrameClock& clock_;
  std::map<std::string, float> lengths_;
  float defaultLength_ = 0.5f;
  std::map<int, Voice> voices_;
  std::vector<PlayRecord> plays_;
  int nextVoice_ = 1;
};

}  // namespace platform
