#pragma once
// A component that plays clips: one main clip (Play, optionally looping) and any number of
// one-shots on top (PlayOneShot), through a mixer group ("Master", "SFX", "Music" or any other).
// isPlaying is true while any of its voices sounds; a paused voice does not count. Disabling or
// destroying the source stops it. Pitch and loop are read when a clip starts; volume and the
// mixer's group gain follow each frame.
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {

class Audio;

class AudioSource : public Cloneable<AudioSource> {
 public:
  AudioSource() = default;
  // A copy has the settings, not the voices.
  AudioSource(const AudioSource& other);

  // Restarts the main clip (one-shots go on).
  void Play();
  // Plays `clip` once at volume x volumeScale, without touching the main clip.
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  bool isPaused() const;

  AudioClip clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  std::string outputAudioMixerGroup = "Master";

 protected:
  void OnDisable() override;

 private:
  friend class Audio;
  struct Voice {
    int id = 0;
    float scale = 1;
    float sentVolume = 0;
    bool main = false;
    bool paused = false;
  };
  Audio* TheAudio() const;
  bool CanPlay(const AudioClip& what) const;
  void StopVoices(bool mainOnly);
  // Drops ended voices and sends changed volumes; false once no voice is left.
  bool Refresh(Audio& audio);
  float TargetVolume(const Audio& audio, float scale) const;

  std::vector<Voice> voices_;
};

}  // namespace engine
