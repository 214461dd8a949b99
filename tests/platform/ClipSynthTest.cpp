#include "platform/sdl/ClipSynth.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

using platform::ClipSynth;

namespace {

TEST(ClipSynthTest, EveryClipIsShortAudibleAndNeverClips) {
  for (const auto& name : ClipSynth::ClipNames()) {
    auto s = ClipSynth::Make(name);
    ASSERT_FALSE(s.empty()) << name;
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.05f) << name;
    EXPECT_LE(peak, 1.0f) << name;
    float seconds = static_cast<float>(s.size()) / ClipSynth::kSampleRate;
    EXPECT_LE(seconds, name == "music" ? 8.0f : 2.0f) << name;
  }
  EXPECT_TRUE(ClipSynth::Make("nothing").empty());
}

TEST(ClipSynthTest, MusicLoopEndsWhereItBegins) {
  auto s = ClipSynth::Make("music");
  EXPECT_NEAR(s.front(), 0.0f, 0.01f);
  EXPECT_NEAR(s.back(), 0.0f, 0.01f);
}

TEST(ClipSynthTest, ResamplingChangesLengthByThePitch) {
  std::vector<float> s(1000, 0.5f);
  EXPECT_EQ(ClipSynth::Resample(s, 2.0f).size(), 500u);
  EXPECT_EQ(ClipSynth::Resample(s, 0.5f).size(), 2000u);
  EXPECT_EQ(ClipSynth::Resample(s, 1.0f).size(), 1000u);
}

TEST(ClipSynthTest, WavLoadsThroughTheMixerOnTheDummyDevice) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(48000, AUDIO_F32SYS, 2, 1024), 0) << Mix_GetError();
  auto wav = ClipSynth::ToWav(ClipSynth::Make("click"));
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  ASSERT_NE(chunk, nullptr) << Mix_GetError();
  // Converted to 48 kHz stereo float: 8 bytes a frame, the clip's length kept.
  const double seconds = static_cast<double>(ClipSynth::Make("click").size()) / ClipSynth::kSampleRate;
  EXPECT_NEAR(chunk->alen / 8.0 / 48000.0, seconds, 0.002);
  Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
