#pragma once
// The game's sounds, made in code so no sound files are needed: short, soft clips for the
// interface and the board, all brought to the same loudness, and the music track (MusicSynth),
// which is long and is therefore rendered as it plays instead of made whole. Mono float samples
// in -1..1 at 44.1 kHz. Every clip rises from silence and ends on silence, so none clicks.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class ClipSynth {
 public:
  static constexpr int kSampleRate = 44100;
  // Every effect is scaled so that its loudest 100 ms (about the span the ear sums loudness over) have this RMS level (dB below full scale),
  // unless that would put its peak above kPeakCeilingDb.
  static constexpr float kTargetLoudnessDb = -20;
  static constexpr float kPeakCeilingDb = -6;
  static constexpr float kLoudnessWindowSeconds = 0.1f;

  // The names of every clip: the effects, then "music".
  static const std::vector<std::string>& ClipNames();
  // The music: rendered piece by piece as it plays (MusicSynth), never made whole at start-up.
  static bool IsStreamed(const std::string& name);
  // The samples of a clip (for "music", the whole loop: tests and tools only); empty for an
  // unknown name.
  static std::vector<float> Make(const std::string& name);
  // An effect's samples, made on first use and kept; null for an unknown or streamed clip.
  // Safe from any thread.
  static std::shared_ptr<const std::vector<float>> Shared(const std::string& name);
  // A clip's length in seconds without making it twice (0 for an unknown name).
  static double LengthSeconds(const std::string& name);
  // The RMS level of the loudest window of `kLoudnessWindowSeconds`, in dB below full scale.
  static float LoudnessDb(const std::vector<float>& samples);
  // The clip played `pitch` times faster (and higher), by linear resampling.
  static std::vector<float> Resample(const std::vector<float>& samples, float pitch);
  // A 16-bit mono PCM WAV file holding the samples.
  static std::vector<unsigned char> ToWav(const std::vector<float>& samples, int sampleRate = kSampleRate);
};

// Makes every effect on a thread of its own while it lives, so the game's thread never stalls
// making one at its first play and their memory is taken at start. Going, it stops after the
// effect in hand and joins its thread: a game quit at once waits for no sound it will never play
// (what is not made yet is made at its first use). Where there are no threads (the browser
// build) it does nothing: effects are made on first use.
class EffectsMadeAhead {
 public:
  EffectsMadeAhead();
  ~EffectsMadeAhead();
  EffectsMadeAhead(const EffectsMadeAhead&) = delete;
  EffectsMadeAhead& operator=(const EffectsMadeAhead&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace platform
