#pragma once
// The game's music: a calm 64-second piece (24 bars at 90 beats a minute: a soft chord pad, a
// plucked bass, a bell melody and an arpeggio) that loops without a seam. Every sample is a pure
// function of its place in the loop, and notes that ring past the loop's end sound again at its
// start, so the join is like any other moment of the piece. It is rendered piece by piece while
// it plays, in any order and from any thread; nothing is made before the first frame.
#include <cstdint>

namespace platform {

class MusicSynth {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kBars = 24;
  static constexpr int64_t kBarSamples = kSampleRate * 8 / 3;  // four beats at 90 a minute
  static constexpr int64_t kLoopSamples = kBars * kBarSamples;

  // Writes `count` samples starting at `start` (any value: taken round the loop) to `out`.
  static void Render(int64_t start, float* out, int count);
};

}  // namespace platform
