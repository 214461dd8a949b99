/*
 * Computes sounds as float samples and converts them. Make picks a recipe by name, and the recipes
 * call Tone and Pad, which add into one growing buffer, so layers can overlap and come in any
 * order. Resample and ToWav work on finished samples: one changes speed and pitch together, the
 * other packs them into a WAV image in memory. Made clips are not kept, so each call to Make
 * computes its clip anew.
 */
#include "platform/sdl/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

constexpr float kTwoPi = 6.2831853f;

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz.
float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Adds a bell-like tone: a sine with a little second and third harmonic, quick attack,
// exponential decay.
void Tone(std::vector<float>& out, float start, float length, float freq, float gain, float decay,
          float endFreq = 0) {
  const int sr = ClipSynth::kSampleRate;
  size_t begin = static_cast<size_t>(start * sr);
  size_t count = static_cast<size_t>(length * sr);
  // Only ever grows the buffer, so a short tone added after a long one does not cut it off.
  if (out.size() < begin + count) out.resize(begin + count, 0.0f);
  float phase = 0;
  for (size_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / sr;
    float f = endFreq > 0 ? freq + (endFreq - freq) * (t / length) : freq;
    // The phase is summed step by step because the frequency may glide; this keeps the wave
    // continuous. From 330 to 220 Hz, the tone is at 275 Hz halfway through.
    phase += kTwoPi * f / sr;
    // Ramps of 4 ms up and 10 ms down keep the tone from starting or stopping with a jump.
    float attack = std::min(1.0f, t / 0.004f);
    float release = std::min(1.0f, (length - t) / 0.01f);
    float env = attack * release * std::exp(-t * decay);
    float v = std::sin(phase) + 0.25f * std::sin(2 * phase) + 0.08f * std::sin(3 * phase);
    // 1.33 is the sum of the harmonic weights (1 + 0.25 + 0.08), so a single tone stays within its
    // gain.
    out[begin + i] += gain * env * v / 1.33f;
  }
}

// A soft pad chord for the music: slow swell and fade inside its own span, so spans join cleanly.
void Pad(std::vector<float>& out, float start, float length, const std::vector<float>& notes, float gain) {
  const int sr = ClipSynth::kSampleRate;
  size_t begin = static_cast<size_t>(start * sr);
  size_t count = static_cast<size_t>(length * sr);
  if (out.size() < begin + count) out.resize(begin + count, 0.0f);
  for (float note : notes) {
    float f = Midi(note);
    for (size_t i = 0; i < count; ++i) {
      float t = static_cast<float>(i) / sr;
      float env = std::sin(3.1415927f * t / length);
      // Squaring makes the swell leave and reach zero with a flat slope.
      env *= env;
      float vibrato = 1.0f + 0.002f * std::sin(kTwoPi * 4.5f * t);
      float phase = kTwoPi * f * vibrato * t;
      // Dividing by the number of notes keeps the level from rising with larger chords.
      out[begin + i] += gain * env * (std::sin(phase) + 0.3f * std::sin(2 * phase)) / static_cast<float>(notes.size());
    }
  }
}

}  // namespace

const std::vector<std::string>& ClipSynth::ClipNames() {
  // Each name here needs a branch in Make; a name without one yields an empty clip.
  static const std::vector<std::string> names = {"click",       "objectPlaceOnGrid", "lineClear", "rowClearMultiple",
                                                 "pieceCantFit", "noMoreMoves",       "gameOver",  "pause", "music"};
  return names;
}

std::vector<float> ClipSynth::Make(const std::string& name) {
  std::vector<float> s;
  if (name == "click") {
    Tone(s, 0, 0.05f, 1320, 0.35f, 70);
  } else if (name == "objectPlaceOnGrid") {
    Tone(s, 0, 0.12f, 330, 0.5f, 30, 220);
    Tone(s, 0, 0.06f, 990, 0.12f, 80);
  } else if (name == "lineClear") {
    const float notes[] = {72, 76, 79};
    // Starts at 0, 0.06 and 0.12 s, so the notes ring over each other and the clip lasts 0.42 s.
    for (int i = 0; i < 3; ++i) Tone(s, 0.06f * i, 0.3f, Midi(notes[i]), 0.32f, 9);
  } else if (name == "rowClearMultiple") {
    const float notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) Tone(s, 0.055f * i, 0.4f, Midi(notes[i]), 0.28f, 7);
  } else if (name == "pieceCantFit") {
    Tone(s, 0, 0.1f, 196, 0.4f, 12);
    // Starts 10 ms after the first tone ends, so the two are heard apart.
    Tone(s, 0.11f, 0.14f, 156, 0.4f, 12);
  } else if (name == "noMoreMoves") {
    const float notes[] = {76, 72, 69};
    for (int i = 0; i < 3; ++i) Tone(s, 0.16f * i, 0.45f, Midi(notes[i]), 0.3f, 5);
  } else if (name == "gameOver") {
    const float notes[] = {72, 67, 64, 60};
    for (int i = 0; i < 4; ++i) Tone(s, 0.22f * i, i == 3 ? 0.9f : 0.45f, Midi(notes[i]), 0.3f, 3.5f);
    // A low note under the last melody note, which also starts at 3 x 0.22 = 0.66 s and lasts 0.9
    // s.
    Tone(s, 0.66f, 0.9f, Midi(48), 0.2f, 3);
  } else if (name == "pause") {
    Tone(s, 0, 0.09f, Midi(79), 0.25f, 25);
    Tone(s, 0.07f, 0.12f, Midi(74), 0.25f, 25);
  } else if (name == "music") {
    // C - Am - F - G, 1.5 s each, with a quiet arpeggio on top: a six-second loop.
    const std::vector<std::vector<float>> chords = {{48, 55, 60, 64}, {45, 52, 57, 60}, {41, 48, 53, 57}, {43, 50, 55, 59}};
    for (size_t c = 0; c < chords.size(); ++c) {
      float start = 1.5f * static_cast<float>(c);
      Pad(s, start, 1.5f, chords[c], 0.22f);
      // Plays the upper three chord notes an octave higher; the last ends 0.25 + 0.8 + 0.4 = 1.45
      // s in, before the next chord.
      for (int k = 0; k < 3; ++k)
        Tone(s, start + 0.25f + 0.4f * k, 0.4f, Midi(chords[c][static_cast<size_t>(k + 1)] + 12), 0.05f, 6);
    }
    // Pins the loop to exactly 264600 samples, whatever length the parts came to.
    s.resize(static_cast<size_t>(6.0f * kSampleRate), 0.0f);
  }
  return s;
}

std::vector<float> ClipSynth::Resample(const std::vector<float>& samples, float pitch) {
  // A pitch of zero or less has no meaningful length, and one within 0.001 of 1 is not worth
  // resampling.
  if (pitch <= 0 || samples.empty() || std::fabs(pitch - 1.0f) < 1e-3f) return samples;
  size_t count = static_cast<size_t>(static_cast<double>(samples.size()) / pitch);
  // At least one sample, even when a very short clip is played fast.
  std::vector<float> out(std::max<size_t>(count, 1));
  for (size_t i = 0; i < out.size(); ++i) {
    double pos = static_cast<double>(i) * pitch;
    size_t j = static_cast<size_t>(pos);
    float frac = static_cast<float>(pos - static_cast<double>(j));
    float a = samples[std::min(j, samples.size() - 1)];
    // The index is held at the last sample, since reading ahead would pass the end. At pitch 1.5,
    // output 3 sits at 4.5, halfway between samples 4 and 5.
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
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav.push_back(static_cast<unsigned char>(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { wav.push_back(static_cast<unsigned char>(v)); wav.push_back(static_cast<unsigned char>(v >> 8)); };
  text("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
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
    // Scaling by 32767 maps -1 and 1 to -32767 and 32767, so neither end overflows.
    auto q = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    u16(static_cast<uint16_t>(q));
  }
  return wav;
}

}  // namespace platform
