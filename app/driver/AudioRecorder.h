#pragma once
// An audio output that notes every clip asked for (the dump's `sounds`) and passes the call on to
// the platform's output (the software mixer headless, SDL_mixer in the window), or plays silently
// when there is none.
#include <string>
#include <vector>

#include "driver/RunRecord.h"
#include "engine/AudioOutput.h"

namespace driver {

class AudioRecorder : public engine::AudioOutput {
 public:
  explicit AudioRecorder(engine::AudioOutput* inner) : inner_(inner) {}

  int Play(const std::string& clip, float volume, float pitch, bool loop) override;
  void Stop(int voice) override { if (inner_ != nullptr) inner_->Stop(voice); }
  void Pause(int voice) override { if (inner_ != nullptr) inner_->Pause(voice); }
  void Resume(int voice) override { if (inner_ != nullptr) inner_->Resume(voice); }
  void SetVolume(int voice, float volume) override { if (inner_ != nullptr) inner_->SetVolume(voice, volume); }
  bool IsPlaying(int voice) const override { return inner_ != nullptr && inner_->IsPlaying(voice); }
  float ClipLength(const std::string& clip) const override { return inner_ != nullptr ? inner_->ClipLength(clip) : 0; }

  std::vector<std::string> played() const { return played_.All(); }
  void Clear() { played_.Clear(); }
  // Plays on without noting the clips (a game without a script, whose dump nobody reads).
  void StopNoting() {
    noting_ = false;
    played_.Clear();
  }

 private:
  engine::AudioOutput* inner_;
  RunRecord played_;
  bool noting_ = true;
  int silentVoice_ = 0;
};

}  // namespace driver
