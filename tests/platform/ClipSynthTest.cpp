/*
 * Renders the synthesized sounds and checks them as plain samples: loudness, clean starts and
 * ends, a seamless music loop, and resampled length. Levels are measured by helpers in this code,
 * so an error in the synthesizer's own scaling cannot hide itself. The last test takes a clip
 * through WAV bytes and SDL_mixer on the dummy audio driver, so no sound hardware is needed.
 */
#include "platform/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/MusicSynth.h"

using platform::ClipSynth;
using platform::MusicSynth;

namespace {

constexpr int kRate = ClipSynth::kSampleRate;

// Silence has no finite logarithm, so zero maps to a floor of -180 dB, which keeps comparisons and
// differences usable.
double Db(double linear) { return linear > 0 ? 20 * std::log10(linear) : -180.0; }

// Measured here, apart from the synthesizer's own scaling: the RMS of the loudest 100 ms
// (hop 5 ms) and the peak, both in dB below full scale.
struct Level {
  double loudDb, rmsDb, peakDb;
};
// The input must not be empty, because the overall RMS divides by its size.
Level Measure(const std::vector<float>& s) {
  const size_t window = kRate / 10, hop = kRate / 200;
  double loudest = 0, all = 0;
  float peak = 0;
  for (float v : s) {
    all += static_cast<double>(v) * v;
    peak = std::max(peak, std::fabs(v));
  }
  for (size_t at = 0; at < s.size(); at += hop) {
    double sum = 0;
    for (size_t i = at; i < std::min(s.size(), at + window); ++i) sum += static_cast<double>(s[i]) * s[i];
    // Divides by the full window even where fewer samples remain, so a clip under 100 ms is rated
    // as if padded with silence. A 50 ms clip thus reads about 3 dB lower than its own RMS.
    loudest = std::max(loudest, sum / static_cast<double>(window));
  }
  return {Db(std::sqrt(loudest)), Db(std::sqrt(all / static_cast<double>(s.size()))), Db(peak)};
}

std::vector<std::string> Effects() {
  std::vector<std::string> names;
  for (const auto& name : ClipSynth::ClipNames())
    if (!ClipSynth::IsStreamed(name)) names.push_back(name);
  return names;
}

TEST(ClipSynthTest, EveryEffectIsShortAndAsLoudAsTheOthers) {
  const auto names = Effects();
  ASSERT_EQ(names.size(), 8u);
  // Each starts at the opposite extreme, so the first clip replaces both.
  double quietest = 0, loudest = -180;
  for (const auto& name : names) {
    const auto s = ClipSynth::Make(name);
    ASSERT_FALSE(s.empty()) << name;
    const Level level = Measure(s);
    const double seconds = static_cast<double>(s.size()) / kRate;
    std::printf("%-18s %5.2f s  loudest 100 ms %6.1f dBFS  rms %6.1f dBFS  peak %6.1f dBFS\n", name.c_str(), seconds,
                level.loudDb, level.rmsDb, level.peakDb);
    EXPECT_GE(seconds, 0.05) << name;
    EXPECT_LE(seconds, 2.0) << name;
    // -3 dB is about 0.71 of full scale, which leaves room for mixing with other sounds.
    EXPECT_LE(level.peakDb, -3.0) << name << " leaves no headroom";
    EXPECT_GE(level.loudDb, -30.0) << name << " is too quiet to hear over the music";
    quietest = std::min(quietest, level.loudDb);
    loudest = std::max(loudest, level.loudDb);
  }
  EXPECT_LE(loudest - quietest, 3.0) << "effects differ in loudness by " << loudest - quietest << " dB";
  EXPECT_TRUE(ClipSynth::Make("nothing").empty());
  EXPECT_EQ(ClipSynth::Shared("nothing"), nullptr);
}

TEST(ClipSynthTest, EveryEffectRisesFromAndFallsToSilenceWithoutAClick) {
  for (const auto& name : Effects()) {
    const auto s = ClipSynth::Make(name);
    // The length is checked before the tail is measured: the start of the tail is an unsigned
    // subtraction, which would wrap to a huge index for a clip shorter than 5 ms.
    ASSERT_GT(s.size(), 400u) << name;
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    auto largest = [&s](size_t from, size_t to) {
      float m = 0;
      for (size_t i = from; i < to; ++i) m = std::max(m, std::fabs(s[i]));
      return m;
    };
    // A ramp, not a jump: silent at the first sample, under a fifth of the peak after 0.5 ms,
    // and under 2 % of it in the last 5 ms.
    EXPECT_EQ(s.front(), 0.0f) << name;
    EXPECT_LT(largest(0, kRate / 2000), 0.2f * peak) << name << " starts with a click";
    EXPECT_LT(largest(s.size() - kRate / 200, s.size()), 0.02f * peak) << name << " ends with a click";
    EXPECT_LT(std::fabs(s.back()), 1e-3f) << name;
  }
}

TEST(ClipSynthTest, TheMusicIsAMinuteLongAndLoopsWithoutASeam) {
  const auto s = ClipSynth::Make("music");
  const double seconds = static_cast<double>(s.size()) / kRate;
  const Level level = Measure(s);
  std::printf("music              %5.2f s  loudest 100 ms %6.1f dBFS  rms %6.1f dBFS  peak %6.1f dBFS\n", seconds,
              level.loudDb, level.rmsDb, level.peakDb);
  EXPECT_GE(seconds, 60.0);
  EXPECT_DOUBLE_EQ(ClipSynth::LengthSeconds("music"), seconds);
  EXPECT_LE(level.peakDb, -3.0);
  EXPECT_GE(level.rmsDb, -30.0);
  // The step from the last sample round to the first is no larger than a typical step.
  std::vector<float> steps;
  for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
  // Places just the middle element where a full sort would, which is enough for the median and
  // cheaper on a minute of samples.
  std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 2), steps.end());
  const float median = steps[steps.size() / 2];
  std::printf("music join step %.5f, median step %.5f\n", std::fabs(s.front() - s.back()), median);
  EXPECT_LE(std::fabs(s.front() - s.back()), 2 * median) << "median step " << median;
  // And the sound goes on across the join: no drop to silence there.
  std::vector<float> join(s.end() - kRate / 10, s.end());
  // Joins the last 100 ms to the first 100 ms, in the order a listener hears them when the loop
  // restarts.
  join.insert(join.end(), s.begin(), s.begin() + kRate / 10);
  // 12 dB down is about a quarter of the amplitude, so a quiet passage passes but a gap does not.
  EXPECT_GE(Measure(join).rmsDb, level.rmsDb - 12);
}

TEST(ClipSynthTest, TheMusicRendersTheSameInAnyPiecesAndRoundTheLoop) {
  const int64_t loop = MusicSynth::kLoopSamples;
  std::vector<float> whole(3000), pieces(3000), wrapped(3000);
  // Starts 1500 samples before the end of the loop, so the seam falls in the middle of the buffer,
  // at index 1500.
  MusicSynth::Render(loop - 1500, whole.data(), 3000);
  // The pieces start at 0, 700, 1400, 2100 and 2800. The third one crosses the seam, and the last
  // is cut to 200 samples so that it stays inside the buffer.
  for (int at = 0; at < 3000; at += 700) MusicSynth::Render(loop - 1500 + at, pieces.data() + at, std::min(700, 3000 - at));
  // The same position one whole loop later, which must give the same sound.
  MusicSynth::Render(2 * loop - 1500, wrapped.data(), 3000);
  for (size_t i = 0; i < whole.size(); ++i) {
    ASSERT_NEAR(whole[i], pieces[i], 1e-5f) << i;
    ASSERT_NEAR(whole[i], wrapped[i], 1e-5f) << i;
  }
  std::vector<float> start(1500);
  MusicSynth::Render(0, start.data(), 1500);
  // The samples after the seam must equal those at position 0, so the loop really restarts from
  // its beginning.
  for (size_t i = 0; i < start.size(); ++i) ASSERT_NEAR(start[i], whole[1500 + i], 1e-5f) << i;
}

TEST(ClipSynthTest, ResamplingChangesLengthByThePitch) {
  std::vector<float> s(1000, 0.5f);
  // Pitch divides the length: 1000 samples at pitch 2 leave 500, and at 0.5 they become 2000.
  EXPECT_EQ(ClipSynth::Resample(s, 2.0f).size(), 500u);
  EXPECT_EQ(ClipSynth::Resample(s, 0.5f).size(), 2000u);
  EXPECT_EQ(ClipSynth::Resample(s, 1.0f).size(), 1000u);
}

TEST(ClipSynthTest, WavLoadsThroughTheMixerOnTheDummyDevice) {
  // SDL reads the driver name when audio is initialised, so it has to be set before that call.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(48000, AUDIO_F32SYS, 2, 1024), 0) << Mix_GetError();
  auto wav = ClipSynth::ToWav(ClipSynth::Make("click"));
  // The stream reads the bytes of wav in place, so the vector must live until loading is done. The
  // final 1 makes the mixer close the stream itself.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  ASSERT_NE(chunk, nullptr) << Mix_GetError();
  // Converted to 48 kHz stereo float: 8 bytes a frame, the clip's length kept.
  const double seconds = static_cast<double>(ClipSynth::Make("click").size()) / ClipSynth::kSampleRate;
  // The tolerance of 2 ms equals 96 frames at 48 kHz, which allows for rounding in the rate
  // conversion.
  EXPECT_NEAR(chunk->alen / 8.0 / 48000.0, seconds, 0.002);
  // The teardown runs in reverse: the chunk is freed while the mixer is open, and the mixer is
  // closed before the audio subsystem.
  Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
