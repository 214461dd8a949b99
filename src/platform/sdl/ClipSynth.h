#pragma once
// The game's sounds, made in code at start-up so no sound files are needed: short, soft clips for
// the interface and the board, and a gentle chord loop for music. Mono float samples in -1..1.
#include <string>
#include <vector>

namespace platform {

class ClipSynth {
 public:
  static constexpr int kSampleRate = 44100;

  // The names of every clip Make knows.
  static const std::vector<std::string>& ClipNames();
  // The samples of a clip; empty for an unknown name.
  static std::vector<float> Make(const std::string& name);
  // The clip played `pitch` times faster (and higher), by linear resampling.
  static std::vector<float> Resample(const std::vector<float>& samples, float pitch);
  // A 16-bit mono PCM WAV file holding the samples.
  static std::vector<unsigned char> ToWav(const std::vector<float>& samples, int sampleRate = kSampleRate);
};

}  // namespace platform
