#pragma once
// Pieces the clip and music synthesizers share: note frequencies, a sine oscillator that turns a
// phasor instead of calling sin() per sample (the music renders while it plays), and the smooth
// ramps every note starts and ends with, so no note clicks.
#include <cmath>
#include <cstdint>

namespace platform::synth {

constexpr double kTwoPi = 6.283185307179586;

inline double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// 0 at 0, 1 at 1, flat at both ends.
inline float Smooth(float x) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  return x * x * (3 - 2 * x);
}

// A sine that starts at a given phase and steps one sample at a time. Accurate over blocks of
// thousands of samples (double precision); start a new one for every block.
class Oscillator {
 public:
  Oscillator(double frequency, double sampleRate, double startSample) {
    const double step = kTwoPi * frequency / sampleRate;
    const double phase = std::fmod(step * startSample, kTwoPi);
    s_ = std::sin(phase);
    c_ = std::cos(phase);
    ds_ = std::sin(step);
    dc_ = std::cos(step);
  }
  float sin() const { return static_cast<float>(s_); }
  float cos() const { return static_cast<float>(c_); }
  // sin of twice and three times the phase, from the one sine and cosine.
  float sin2() const { return static_cast<float>(2 * s_ * c_); }
  float sin3() const { return static_cast<float>(s_ * (3 - 4 * s_ * s_)); }
  void Next() {
    const double s = s_ * dc_ + c_ * ds_;
    c_ = c_ * dc_ - s_ * ds_;
    s_ = s;
  }

 private:
  double s_, c_, ds_, dc_;
};

}  // namespace platform::synth
