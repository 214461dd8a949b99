#pragma once
// The backend that plays sounds. The engine's audio sources and mixer decide what plays, at which
// volume and pitch; a backend makes it heard (SDL_mixer) or records it (headless).
#include <string>

namespace engine {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts a clip on a voice; returns the voice id (0 when it could not play).
  virtual int Play(const std::string& clip, float volume, float pitch, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  // Length of a clip in seconds (0 when unknown), so headless playback can end on the clock.
  virtual float ClipLength(const std::string& clip) const = 0;
};

}  // namespace engine
