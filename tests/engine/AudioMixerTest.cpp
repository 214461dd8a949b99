/*
 * Checks the mixer's decibel arithmetic, the gain product along its group tree, its named volume
 * parameters and its timed fades. No world or loop is involved: fades move only when a test calls
 * Advance with a time step, which makes intermediate values predictable.
 */
#include "engine/AudioMixer.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

using engine::AudioMixer;

TEST(AudioMixerTest, DecibelsToGain) {
  struct Case { float db, gain; };
  // Gain is 10^(dB/20), so -20 gives 0.1 and 20 gives 10. From -80 downwards the result is
  // silence.
  for (Case c : {Case{0, 1}, Case{-80, 0}, Case{-200, 0}, Case{-20, 0.1f}, Case{-6.0206f, 0.5f}, Case{20, 10}})
    EXPECT_NEAR(AudioMixer::DbToLinear(c.db), c.gain, 1e-4f) << c.db;
  // The logarithm of 0 has no finite value, so silence maps to the -80 floor.
  EXPECT_EQ(AudioMixer::LinearToDb(0), -80);
  EXPECT_NEAR(AudioMixer::LinearToDb(0.1f), -20, 1e-4f);
}

TEST(AudioMixerTest, GroupGainMultipliesDownTheTree) {
  AudioMixer mixer;
  EXPECT_TRUE(mixer.SetFloat("MasterVolume", -20));
  EXPECT_TRUE(mixer.SetFloat("MusicVolume", -6.0206f));
  EXPECT_NEAR(mixer.GroupGain("Master"), 0.1f, 1e-5f);
  // Master 0.1 times Music 0.5.
  EXPECT_NEAR(mixer.GroupGain("Music"), 0.05f, 1e-5f);
  EXPECT_NEAR(mixer.GroupGain("SFX"), 0.1f, 1e-5f);
  mixer.AddGroup("Voices", "SFX", "VoiceVolume");
  mixer.SetFloat("VoiceVolume", -20);
  // Three levels: Voices 0.1, SFX 1 at its default of 0 dB, Master 0.1.
  EXPECT_NEAR(mixer.GroupGain("Voices"), 0.01f, 1e-6f);
  mixer.SetFloat("MasterVolume", -80);  // silence silences everything below
  EXPECT_EQ(mixer.GroupGain("Music"), 0);
  EXPECT_EQ(mixer.GroupGain("Voices"), 0);
  engine::Log::SetEchoToStderr(false);
  mixer.SetFloat("MasterVolume", 0);
  EXPECT_NEAR(mixer.GroupGain("NoSuchGroup"), 1, 1e-6f);  // plays through Master
  engine::Log::SetEchoToStderr(true);
}

TEST(AudioMixerTest, ParametersAreExposedByNameAndClamped) {
  AudioMixer mixer;
  float db = 5;
  EXPECT_FALSE(mixer.SetFloat("Nope", 0));
  EXPECT_FALSE(mixer.GetFloat("Nope", db));
  // A failed read leaves the caller's variable untouched.
  EXPECT_EQ(db, 5);
  ASSERT_TRUE(mixer.GetFloat("MusicVolume", db));
  EXPECT_EQ(db, 0);
  mixer.SetFloat("MusicVolume", -500);
  mixer.GetFloat("MusicVolume", db);
  EXPECT_EQ(db, -80);
  mixer.SetFloat("MusicVolume", 99);
  mixer.GetFloat("MusicVolume", db);
  EXPECT_EQ(db, 20);
}

TEST(AudioMixerTest, FadesReachTheirTargetExactlyAndMoveLinearlyInDecibels) {
  struct Case { float from, to, seconds; int frames; };
  // The frame counts are seconds times 60, for example 0.25 s is 15 frames.
  for (Case c : {Case{0, -80, 0.5f, 30}, Case{-80, 0, 0.3f, 18}, Case{-13.7f, -2.1f, 0.25f, 15}}) {
    AudioMixer mixer;
    mixer.SetFloat("MasterVolume", c.from);
    ASSERT_TRUE(mixer.FadeTo("MasterVolume", c.to, c.seconds));
    float db = 0;
    for (int f = 1; f < c.frames; ++f) {
      mixer.Advance(1.0f / 60.0f);
      mixer.GetFloat("MasterVolume", db);
      // Linear in decibels, not in gain: for 0 to -80 over 30 frames, frame 15 is at -40.
      EXPECT_NEAR(db, c.from + (c.to - c.from) * static_cast<float>(f) / static_cast<float>(c.frames), 0.01f);
    }
    EXPECT_NE(db, c.to);
    EXPECT_TRUE(mixer.IsFading("MasterVolume"));
    mixer.Advance(1.0f / 60.0f);  // the last frame of the fade lands on the target
    mixer.GetFloat("MasterVolume", db);
    // Exact comparison on purpose: summing float steps could stop just beside the target, and a
    // mute needs to reach -80 itself.
    EXPECT_EQ(db, c.to) << c.from << " -> " << c.to;
    EXPECT_FALSE(mixer.IsFading("MasterVolume"));
  }
}

TEST(AudioMixerTest, ANewFadeStartsFromTheCurrentValueAndSetFloatStopsAFade) {
  AudioMixer mixer;
  mixer.FadeTo("MusicVolume", -80, 1);
  for (int i = 0; i < 30; ++i) mixer.Advance(1.0f / 60);
  float db = 0;
  mixer.GetFloat("MusicVolume", db);
  // Half of the one-second fade from 0 to -80.
  EXPECT_NEAR(db, -40, 0.01f);
  mixer.FadeTo("MusicVolume", 0, 1);  // reversed: continues from -40
  mixer.Advance(0.5f);
  mixer.GetFloat("MusicVolume", db);
  // Halfway from -40 to 0. A fade that restarted from the old target of -80 would be at -40 here.
  EXPECT_NEAR(db, -20, 0.01f);
  mixer.SetFloat("MusicVolume", -3);
  // A full second passes, so a fade that was still active would have moved the value away from -3.
  mixer.Advance(1);
  mixer.GetFloat("MusicVolume", db);
  EXPECT_EQ(db, -3);
  mixer.FadeTo("MusicVolume", -10, 0);  // no duration: at once
  mixer.GetFloat("MusicVolume", db);
  EXPECT_EQ(db, -10);
}
