/*
 * Builds each effect as a sum of decaying notes, with a noise burst in one of them, and scales the
 * sum to a common loudness. MakeEffect picks the recipe by name, and Shared keeps the results
 * behind a mutex, so the thread of EffectsMadeAhead and a caller wanting the same clip end up with
 * one copy. The music bypasses that cache: Make renders its loop through MusicSynth. LoudnessDb,
 * Resample and ToWav work on plain sample vectors and keep no state.
 */
#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>

#include "platform/audio/MusicSynth.h"
#include "platform/audio/SynthParts.h"

namespace platform {
namespace {

using synth::Midi;
using synth::Smooth;

constexpr int kRate = ClipSynth::kSampleRate;

// One note of an effect: a sine with a little of its second and third harmonic, a quick smooth
// attack, an exponential decay and a smooth release into silence at its end. `endFreq` glides
// the pitch (exponentially) over the note.
struct Tone {
  double start = 0;
  double length = 0.1;
  double freq = 440;
  float gain = 0.3f;
  float decay = 10;  // per second
  double endFreq = 0;
  float h2 = 0.25f;
  float h3 = 0.08f;
  float attack = 0.003f;
  float release = 0.02f;
};

// Mixes the note into `out`, first lengthening it with silence if the note ends past its end, so
// notes may overlap and be added in any order.
void Add(std::vector<float>& out, const Tone& tone) {
  const size_t begin = static_cast<size_t>(tone.start * kRate);
  const size_t count = static_cast<size_t>(tone.length * kRate);
  if (out.size() < begin + count) out.resize(begin + count, 0.0f);
  // The rate that brings exp(glide * t) to endFreq / freq at the note's end: 520 to 300 Hz over
  // 0.16 s gives ln(300 / 520) / 0.16, about -3.44 per second. An endFreq of 0 means a steady
  // pitch.
  const double glide = tone.endFreq > 0 ? std::log(tone.endFreq / tone.freq) / tone.length : 0.0;
  double phase = 0;
  // Keeps the sum of the three sines within -1..1, so `gain` bounds the note's peak whatever its
  // harmonics.
  const float norm = 1.0f / (1.0f + tone.h2 + tone.h3);
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float left = static_cast<float>(count - i) / kRate;
    // The phase is summed sample by sample because the frequency may move; multiplying the current
    // frequency by t would bend the pitch wrongly.
    phase += synth::kTwoPi * tone.freq * std::exp(glide * t) / kRate;
    const float env = Smooth(t / tone.attack) * Smooth(left / tone.release) * std::exp(-t * tone.decay);
    const float p = static_cast<float>(phase);
    const float v = std::sin(p) + tone.h2 * std::sin(2 * p) + tone.h3 * std::sin(3 * p);
    out[begin + i] += tone.gain * env * v * norm;
  }
}

// A short, soft burst of filtered noise: the body of a piece landing on the board.
void Thud(std::vector<float>& out, double start, double length, float gain, float decay) {
  const size_t begin = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(length * kRate);
  if (out.size() < begin + count) out.resize(begin + count, 0.0f);
  // A fixed seed, so the noise is the same each time the clip is made.
  uint32_t seed = 0x2545F491u;
  float low = 0;
  for (size_t i = 0; i < count; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const float white = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    // A one-pole low-pass: each sample moves 12% of the way to the noise, which takes off the
    // hiss.
    low += 0.12f * (white - low);
    const float t = static_cast<float>(i) / kRate;
    const float left = static_cast<float>(count - i) / kRate;
    out[begin + i] += gain * low * Smooth(t / 0.002f) * Smooth(left / 0.02f) * std::exp(-t * decay);
  }
}

// A run of notes, each `spacing` seconds after the last.
void Run(std::vector<float>& out, std::initializer_list<double> notes, double spacing, Tone tone) {
  // The given start shifts the whole run. `tone` is a copy whose freq is overwritten for each
  // note, so recipes leave it out.
  double start = tone.start;
  for (double note : notes) {
    tone.start = start;
    tone.freq = Midi(note);
    Add(out, tone);
    start += spacing;
  }
}

// The final scaling applies one gain to the whole clip, so the gains in a recipe set the balance
// between its notes, not the clip's volume. A name without a recipe gives an empty vector.
std::vector<float> MakeEffect(const std::string& name) {
  std::vector<float> s;
  if (name == "click") {
    Add(s, {.length = 0.08, .freq = 1480, .gain = 0.6f, .decay = 45, .h2 = 0.3f, .h3 = 0.1f, .attack = 0.002f});
    Add(s, {.length = 0.035, .freq = 2960, .gain = 0.2f, .decay = 110, .h2 = 0, .h3 = 0, .attack = 0.002f});
  } else if (name == "objectPlaceOnGrid") {
    Add(s, {.length = 0.16, .freq = 520, .gain = 0.6f, .decay = 22, .endFreq = 300, .h2 = 0.35f, .h3 = 0.1f});
    Add(s, {.length = 0.09, .freq = 1560, .gain = 0.12f, .decay = 60, .h2 = 0, .h3 = 0});
    Thud(s, 0, 0.05, 0.5f, 80);
  } else if (name == "lineClear") {
    Run(s, {84, 88, 91}, 0.07, {.length = 0.34, .gain = 0.35f, .decay = 9, .h2 = 0.1f, .h3 = 0.2f});
    // Enters together with the run's third note, 2 * 0.07 s in.
    Add(s, {.start = 0.14, .length = 0.32, .freq = Midi(96), .gain = 0.12f, .decay = 12, .h2 = 0, .h3 = 0});
  } else if (name == "rowClearMultiple") {
    Run(s, {79, 84, 88, 91, 96}, 0.06, {.length = 0.42, .gain = 0.3f, .decay = 7, .h2 = 0.1f, .h3 = 0.2f});
    Add(s, {.length = 0.62, .freq = Midi(60), .gain = 0.3f, .decay = 5, .h2 = 0.3f, .h3 = 0.1f, .attack = 0.006f});
  } else if (name == "pieceCantFit") {
    // Two dull, hollow notes falling: odd harmonics make them sound blocked rather than sweet.
    Run(s, {59, 55}, 0.13, {.length = 0.15, .gain = 0.5f, .decay = 14, .h2 = 0, .h3 = 0.45f, .attack = 0.004f});
  } else if (name == "noMoreMoves") {
    Run(s, {76, 72, 69}, 0.16, {.length = 0.45, .gain = 0.32f, .decay = 5});
  } else if (name == "gameOver") {
    Run(s, {72, 67, 64}, 0.2, {.length = 0.4, .gain = 0.3f, .decay = 4});
    // The two low notes enter at 3 * 0.2 s, where a fourth note of the run would fall.
    Add(s, {.start = 0.6, .length = 1.0, .freq = Midi(60), .gain = 0.3f, .decay = 3, .release = 0.08f});
    Add(s, {.start = 0.6, .length = 1.0, .freq = Midi(48), .gain = 0.22f, .decay = 3, .release = 0.08f});
  } else if (name == "pause") {
    Run(s, {79, 74}, 0.08, {.length = 0.14, .gain = 0.3f, .decay = 22});
  }
  if (s.empty()) return s;
  // Every effect the same loudness, its peak kept clear of full scale.
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  float gain = std::pow(10.0f, (ClipSynth::kTargetLoudnessDb - ClipSynth::LoudnessDb(s)) / 20.0f);
  const float ceiling = std::pow(10.0f, ClipSynth::kPeakCeilingDb / 20.0f);
  // The ceiling wins over the loudness target. A clip at -30 dB with a peak of 0.3 asks for a gain
  // of 3.16, which would lift the peak to 0.95; the ceiling of about 0.5 cuts the gain to 1.67.
  if (peak * gain > ceiling) gain = ceiling / peak;
  for (float& v : s) v *= gain;
  return s;
}

}  // namespace

// EffectsMadeAhead walks this list, so a new effect needs its name here as well as a recipe in
// MakeEffect.
const std::vector<std::string>& ClipSynth::ClipNames() {
  static const std::vector<std::string> names = {"click",       "objectPlaceOnGrid", "lineClear", "rowClearMultiple",
                                                 "pieceCantFit", "noMoreMoves",       "gameOver",  "pause", "music"};
  return names;
}

bool ClipSynth::IsStreamed(const std::string& name) { return name == "music"; }

// Makes the samples anew on each call, without looking in the cache of Shared.
std::vector<float> ClipSynth::Make(const std::string& name) {
  if (!IsStreamed(name)) return MakeEffect(name);
  std::vector<float> s(static_cast<size_t>(MusicSynth::kLoopSamples));
  MusicSynth::Render(0, s.data(), static_cast<int>(s.size()));
  return s;
}

std::shared_ptr<const std::vector<float>> ClipSynth::Shared(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const std::vector<float>>> made;
  if (IsStreamed(name)) return nullptr;
  // Held while the clip is made, so two threads asking for one effect make it once; the price is
  // that a caller may wait for a different clip to be finished.
  std::lock_guard lock(mutex);
  auto it = made.find(name);
  if (it != made.end()) return it->second;
  auto samples = MakeEffect(name);
  auto shared = samples.empty() ? nullptr : std::make_shared<const std::vector<float>>(std::move(samples));
  // A null is stored too, so an unknown name is tried once and then answered from the map.
  made.emplace(name, shared);
  return shared;
}

EffectsMadeAhead::EffectsMadeAhead() {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
  thread_ = std::thread([this] {
    for (const std::string& name : ClipSynth::ClipNames()) {
      if (stop_.load()) return;
      ClipSynth::Shared(name);
    }
  });
#endif
}

EffectsMadeAhead::~EffectsMadeAhead() {
  stop_.store(true);
  // Where the constructor started no thread there is nothing to join, and join would throw.
  if (thread_.joinable()) thread_.join();
}

double ClipSynth::LengthSeconds(const std::string& name) {
  if (IsStreamed(name)) return static_cast<double>(MusicSynth::kLoopSamples) / kSampleRate;
  // Makes and keeps the effect if it is not there yet, so a later play finds it ready.
  auto samples = Shared(name);
  return samples ? static_cast<double>(samples->size()) / kSampleRate : 0.0;
}

float ClipSynth::LoudnessDb(const std::vector<float>& samples) {
  const size_t window = static_cast<size_t>(kLoudnessWindowSeconds * kSampleRate);
  double sum = 0, best = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    sum += static_cast<double>(samples[i]) * samples[i];
    // Drops the sample that has just left the window, so the sum covers the latest 4410 samples
    // without being added up again at each step.
    if (i >= window) sum -= static_cast<double>(samples[i - window]) * samples[i - window];
    best = std::max(best, sum);
  }
  // Divides by the full window even for a shorter clip, as if silence followed it: the 0.08 s
  // click reads 10 * log10(0.8), about 1 dB, below its own average.
  const double rms = std::sqrt(std::max(best, 0.0) / static_cast<double>(window));
  // The floor keeps log10 away from zero; -180 dB is the level of 1e-9.
  return rms > 1e-9 ? static_cast<float>(20 * std::log10(rms)) : -180.0f;
}

std::vector<float> ClipSynth::Resample(const std::vector<float>& samples, float pitch) {
  // A pitch that cannot be used, or one within 0.001 of 1, gives back an unchanged copy.
  if (pitch <= 0 || samples.empty() || std::fabs(pitch - 1.0f) < 1e-3f) return samples;
  size_t count = static_cast<size_t>(static_cast<double>(samples.size()) / pitch);
  std::vector<float> out(std::max<size_t>(count, 1));
  for (size_t i = 0; i < out.size(); ++i) {
    // The place in the source to read from: at pitch 1.5, output sample 3 reads position 4.5,
    // halfway between samples 4 and 5.
    double pos = static_cast<double>(i) * pitch;
    size_t j = static_cast<size_t>(pos);
    float frac = static_cast<float>(pos - static_cast<double>(j));
    float a = samples[std::min(j, samples.size() - 1)];
    // The last sample has no right neighbour, so it stands in for its own.
    float b = samples[std::min(j + 1, samples.size() - 1)];
    out[i] = a + (b - a) * frac;
  }
  return out;
}

std::vector<unsigned char> ClipSynth::ToWav(const std::vector<float>& samples, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<unsigned char> wav;
  wav.reserve(44 + dataBytes);
  auto text = [&](const char* t) { for (int i = 0; i < 4; ++i) wav.push_back(static_cast<unsigned char>(t[i])); };
  // WAV numbers are stored low byte first, whatever the machine's own order.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav.push_back(static_cast<unsigned char>(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { wav.push_back(static_cast<unsigned char>(v)); wav.push_back(static_cast<unsigned char>(v >> 8)); };
  text("RIFF");
  // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36 header bytes plus the
  // data.
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(sampleRate));
  u32(static_cast<uint32_t>(sampleRate) * 2);
  u16(2);
  u16(16);
  text("data");
  u32(dataBytes);
  for (float v : samples) {
    // Clamped before scaling, since a sample beyond full scale would not fit 16 bits and would
    // wrap to the opposite sign.
    auto q = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    u16(static_cast<uint16_t>(q));
  }
  return wav;
}

}  // namespace platform
