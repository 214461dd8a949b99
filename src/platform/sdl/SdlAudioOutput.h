#pragma once
// Plays the engine's sounds through SDL_mixer.
//
// The effects are synthesized at start on a thread of their own (EffectsMadeAhead); an effect is
// wrapped in a WAV header and loaded with Mix_LoadWAV_RW at its first play, so SDL_mixer converts
// it to the device's format.
// A voice is one mixer channel (32 of them); voice ids are never reused, so a stale id cannot
// stop a newer sound on the same channel. Each clip is loaded once at its own pitch; a play at
// another pitch (in steps of 1/100) resamples a copy that lives until its channel plays again.
//
// The music is long, so it is never made whole: SDL_mixer's music hook asks for it block by
// block on the audio thread and MusicSynth renders each block. One streamed voice plays at a
// time (a new one replaces it); its volume glides over each block, and pause, resume and stop
// reach the audio thread through atomics.
//
// Without an audio device the dummy driver is used (one log line says so), so clips still start,
// run for their length and end, and the game plays silently. SDL_mixer is reached through
// MixerLibrary (looked up at run time on the desktop) and opened at the first sound, not before
// the first frame; without it the game is silent too.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/AudioOutput.h"
#include "platform/audio/ClipSynth.h"

struct Mix_Chunk;

namespace platform {

struct MixerLibrary;

class SdlAudioOutput : public engine::AudioOutput {
 public:
  static constexpr int kChannels = 32;

  // `dummyDevice`: mix into SDL's dummy driver (offscreen runs), never a real device.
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

  // Whether the mixer is open; opens it first if no sound has yet (see EnsureOpen).
  bool open() { return EnsureOpen(); }
  // For a process about to end: going, this output silences the mixer but leaves the device
  // for the process's end to close. Closing it waits for SDL's audio thread to play out two more
  // buffers (some 50 ms at quit) that no one would hear.
  void LeaveDeviceOpenAtExit() { leaveOpen_ = true; }
  // The effects loaded into the mixer: one per clip played at its own pitch, and the pitched
  // copies still held by their channels.
  int ChunksHeld() const;

 private:
  // The streamed voice, shared with the audio thread.
  struct Stream {
    std::atomic<int> voice{0};  // 0: nothing streams
    std::atomic<bool> paused{false};
    std::atomic<float> volume{0};
    std::atomic<int> start{0};  // raised by each Play: the audio thread begins the track again
    int rate = 44100;
    int channels = 2;
    // Audio thread only.
    int started = 0;
    int64_t position = 0;  // next sample of the track
    float heard = 0;       // the volume the last block ended on
    std::vector<float> block;
  };
  static void StreamHook(void* self, unsigned char* stream, int bytes);

  Mix_Chunk* Load(const std::string& clip, const std::vector<float>& samples);
  // The chunk to play: the clip's own at step 100, else a pitched copy the caller owns.
  Mix_Chunk* Chunk(const std::string& clip, int pitchStep);
  int Channel(int voice) const;  // the channel still playing this voice, or -1

  bool EnsureOpen();

  bool dummyDevice_;
  const MixerLibrary* mix_ = nullptr;  // null until opened, or with no mixer library (silent)
  bool tried_ = false;
  bool open_ = false;
  bool leaveOpen_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<int> channelVoice_;
  std::vector<Mix_Chunk*> pitched_;  // per channel: the pitched copy it played last, or null
  int nextVoice_ = 1;
  Stream stream_;
  EffectsMadeAhead effects_;  // last, so the thread is joined first
};

}  // namespace platform
