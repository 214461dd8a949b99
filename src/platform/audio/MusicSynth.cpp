#include "platform/audio/MusicSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/audio/SynthParts.h"

namespace platform {
namespace {

using synth::Oscillator;
using synth::Smooth;

constexpr int64_t kBar = MusicSynth::kBarSamples;
constexpr int64_t kBeat = kBar / 4;
constexpr int64_t kEighth = kBeat / 2;
constexpr int64_t kLoop = MusicSynth::kLoopSamples;
constexpr double kRate = MusicSynth::kSampleRate;
constexpr float kGain = 0.5f;  // the whole mix, leaving headroom under the effects

enum class Voice { Pad, Bass, Bell, Pluck };

struct Note {
  int64_t start;  // in the loop, 0 .. kLoop - 1; a note may ring past the end and round to the start
  int64_t length;
  double freq;
  float gain;
  Voice voice;
};

struct Chord {
  int root;
  std::array<int, 3> tones;
};

// Three phrases of eight bars: a theme, a bridge, and the theme again leading back to the start.
std::array<Chord, MusicSynth::kBars> Progression() {
  const Chord C{48, {60, 64, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}}, G{43, {55, 59, 62}},
      Dm{38, {57, 62, 65}}, Em{40, {55, 59, 64}};
  return {C, Am, F, G, C, Am, Dm, G, F, G, Em, Am, F, G, C, G, C, Am, F, G, C, Am, F, G};
}

void Push(std::vector<Note>& notes, int64_t start, int64_t length, double midi, float gain, Voice voice) {
  const int64_t wrapped = ((start % kLoop) + kLoop) % kLoop;
  notes.push_back({wrapped, length, synth::Midi(midi), gain, voice});
}

// The melody of one bar, from a small fixed random source: its rhythm is one of four patterns,
// its first note a chord tone near the phrase's contour, the rest steps along the pentatonic
// scale. The last bar of a phrase holds one long note. Bars 16 to 19 repeat the theme's opening.
void Melody(std::vector<Note>& notes, int bar, const Chord& chord) {
  static constexpr std::array<int, 9> scale = {69, 72, 74, 76, 79, 81, 84, 86, 88};
  static constexpr std::array<int, 8> contour = {76, 79, 81, 79, 76, 74, 72, 74};
  static const std::array<std::vector<int>, 4> rhythms = {
      std::vector<int>{3, 1, 4}, std::vector<int>{2, 2, 2, 2}, std::vector<int>{4, 2, 2}, std::vector<int>{2, 1, 1, 4}};
  const int key = (bar >= 16 && bar < 20) ? bar - 16 : bar;
  uint32_t seed = 0x9E3779B9u * static_cast<uint32_t>(key + 1);
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 16;
  };
  const std::vector<int> longNote = {6};
  const std::vector<int>& rhythm = bar % 8 == 7 ? longNote : rhythms[next() % rhythms.size()];
  // The chord tone (moved by octaves into the melody's range) nearest the contour.
  const int target = contour[static_cast<size_t>(key % 8)];
  int best = scale[0];
  for (int tone : chord.tones)
    for (int octave = 0; octave <= 24; octave += 12)
      if (std::abs(tone + octave - target) < std::abs(best - target) && tone + octave >= scale.front() &&
          tone + octave <= scale.back())
        best = tone + octave;
  int index = 0;
  while (index + 1 < static_cast<int>(scale.size()) && scale[static_cast<size_t>(index)] < best) ++index;
  int64_t at = static_cast<int64_t>(bar) * kBar;
  bool first = true;
  for (int eighths : rhythm) {
    const double midi = first ? best : scale[static_cast<size_t>(index)];
    first = false;
    Push(notes, at, std::min<int64_t>(eighths * kEighth + kBeat, 3 * kBeat), midi, 0.15f, Voice::Bell);
    at += eighths * kEighth;
    static constexpr std::array<int, 4> steps = {-2, -1, 1, 2};
    index = std::clamp(index + steps[next() % steps.size()], 0, static_cast<int>(scale.size()) - 1);
  }
}

std::vector<Note> Compose() {
  std::vector<Note> notes;
  const auto chords = Progression();
  for (int bar = 0; bar < MusicSynth::kBars; ++bar) {
    const Chord& chord = chords[static_cast<size_t>(bar)];
    const int64_t at = static_cast<int64_t>(bar) * kBar;
    // Pad windows of two bars that overlap by half sum to a steady level: chords cross-fade.
    for (int tone : chord.tones) Push(notes, at - kBar / 2, 2 * kBar, tone, 0.05f, Voice::Pad);
    Push(notes, at - kBar / 2, 2 * kBar, chord.root + 12, 0.04f, Voice::Pad);
    Push(notes, at, kBeat * 9 / 5, chord.root, 0.3f, Voice::Bass);
    Push(notes, at + 2 * kBeat, kBeat * 9 / 5, bar % 2 == 1 ? chord.root + 7 : chord.root, 0.26f, Voice::Bass);
    // The arpeggio: quarters through the theme, eighths from the bridge on.
    const bool eighths = bar >= 8;
    const int count = eighths ? 8 : 4;
    static constexpr std::array<int, 8> order = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int i = 0; i < count; ++i) {
      const int64_t step = eighths ? kEighth : kBeat;
      Push(notes, at + i * step, kBeat, chord.tones[static_cast<size_t>(order[static_cast<size_t>(i)] % 3)] + 12,
           eighths ? 0.045f : 0.055f, Voice::Pluck);
    }
    Melody(notes, bar, chord);
  }
  return notes;
}

const std::vector<Note>& Score() {
  static const std::vector<Note> notes = Compose();
  return notes;
}

// Adds samples k0 .. k1 - 1 of a note (counted from its start) to `out`.
void RenderNote(const Note& n, int64_t k0, int64_t k1, float* out) {
  const int count = static_cast<int>(k1 - k0);
  if (n.voice == Voice::Pad) {
    Oscillator a(n.freq, kRate, static_cast<double>(k0));
    Oscillator b(n.freq * 1.004, kRate, static_cast<double>(k0));
    Oscillator env(kRate / (2.0 * static_cast<double>(n.length)), kRate, static_cast<double>(k0));  // sin(pi k / len)
    for (int i = 0; i < count; ++i) {
      const float e = env.sin() * env.sin();
      out[i] += n.gain * e * (0.6f * a.sin() + 0.4f * b.sin() + 0.15f * a.sin2());
      a.Next();
      b.Next();
      env.Next();
    }
    return;
  }
  float decay = 0, attack = 0.004f, release = 0.05f;
  float h2 = 0, h3 = 0, h4 = 0;
  switch (n.voice) {
    case Voice::Bass: decay = 2.2f; attack = 0.008f; h2 = 0.3f; h3 = 0.12f; break;
    case Voice::Bell: decay = 2.8f; h2 = 0.15f; h3 = 0.1f; h4 = 0.08f; break;
    default: decay = 5.0f; attack = 0.003f; release = 0.04f; h3 = 0.2f; break;
  }
  Oscillator a(n.freq, kRate, static_cast<double>(k0));
  Oscillator shimmer(n.freq * 4.2, kRate, static_cast<double>(k0));
  const double fall = std::exp(-decay / kRate);
  double level = std::exp(-decay * static_cast<double>(k0) / kRate);
  const float norm = n.gain / (1 + h2 + h3 + h4);
  for (int i = 0; i < count; ++i) {
    const int64_t k = k0 + i;
    float e = static_cast<float>(level);
    if (k < attack * kRate) e *= Smooth(static_cast<float>(k) / (attack * static_cast<float>(kRate)));
    const int64_t left = n.length - k;
    if (left < release * kRate) e *= Smooth(static_cast<float>(left) / (release * static_cast<float>(kRate)));
    out[i] += norm * e * (a.sin() + h2 * a.sin2() + h3 * a.sin3() + h4 * shimmer.sin());
    a.Next();
    shimmer.Next();
    level *= fall;
  }
}

}  // namespace

void MusicSynth::Render(int64_t start, float* out, int count) {
  const auto& notes = Score();
  int64_t at = ((start % kLoop) + kLoop) % kLoop;
  while (count > 0) {
    // Blocks end at the loop's end and stay short enough for the oscillators' precision.
    const int n = static_cast<int>(std::min<int64_t>({count, kLoop - at, 4096}));
    std::fill(out, out + n, 0.0f);
    for (const Note& note : notes) {
      // The note itself, and its tail heard again at the loop's start.
      for (int64_t shift : {int64_t{0}, kLoop}) {
        const int64_t k0 = std::max<int64_t>(0, at + shift - note.start);
        const int64_t k1 = std::min<int64_t>(note.length, at + n + shift - note.start);
        if (k0 < k1) RenderNote(note, k0, k1, out + (note.start + k0 - shift - at));
      }
    }
    for (int i = 0; i < n; ++i) out[i] *= kGain;
    out += n;
    count -= n;
    at = (at + n) % kLoop;
  }
}

}  // namespace platform
