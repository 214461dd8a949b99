/*
 * Drives the mixer by hand and compares its output with samples taken straight from the clip and
 * music synths. Play returns a voice number that the later calls use, and a voice moves on by the
 * number of samples passed to Render or Skip. The counts in a test therefore add up, and changing
 * one shifts the positions expected after it.
 */
#include "platform/audio/SoftwareMixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/MusicSynth.h"

using platform::ClipSynth;
using platform::MusicSynth;
using platform::SoftwareMixer;

namespace {

// The buffer starts at 99, far outside the range of a sample, so a sample that the mixer leaves
// unwritten shows up. Silence has to be written as zeros.
std::vector<float> Render(SoftwareMixer& mixer, int count) {
  std::vector<float> out(static_cast<size_t>(count), 99.0f);
  mixer.Render(out.data(), count);
  return out;
}

TEST(SoftwareMixerTest, AVoicePlaysItsClipAtItsVolumeAndEndsWithIt) {
  SoftwareMixer mixer;
  const auto clip = *ClipSynth::Shared("click");
  const int voice = mixer.Play("click", 0.5f, 1, false);
  ASSERT_NE(voice, 0);
  EXPECT_FLOAT_EQ(mixer.ClipLength("click"), static_cast<float>(clip.size()) / ClipSynth::kSampleRate);
  // The 100 extra samples run past the end of the clip within one block, which must be filled with
  // silence and also free the voice.
  const auto out = Render(mixer, static_cast<int>(clip.size()) + 100);
  for (size_t i = 0; i < clip.size(); ++i) ASSERT_NEAR(out[i], 0.5f * clip[i], 1e-6f) << i;
  for (size_t i = clip.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(SoftwareMixerTest, APausedVoiceHoldsItsPlaceAndSkippingMovesLikeMixing) {
  SoftwareMixer mixer, skipped;
  const auto clip = *ClipSynth::Shared("lineClear");
  const int voice = mixer.Play("lineClear", 1, 1, false);
  const int other = skipped.Play("lineClear", 1, 1, false);
  Render(mixer, 1000);
  skipped.Skip(1000);
  mixer.Pause(voice);
  skipped.Pause(other);
  const auto paused = Render(mixer, 5000);
  skipped.Skip(5000);
  for (float v : paused) ASSERT_EQ(v, 0.0f);
  EXPECT_TRUE(mixer.IsPlaying(voice));  // paused, not ended
  mixer.Resume(voice);
  skipped.Resume(other);
  const auto resumed = Render(mixer, 100);
  // 1000 samples were played before the pause, so the sound goes on at clip[1000] despite the 5000
  // rendered in between.
  for (size_t i = 0; i < resumed.size(); ++i) ASSERT_NEAR(resumed[i], clip[1000 + i], 1e-6f) << i;
  // The unmixed twin ends on the same sample.
  const int rest = static_cast<int>(clip.size()) - 1100;
  Render(mixer, rest - 1);
  // The twin stands at 1000 and the mixed voice at 1100, hence the extra 100. Both are now one
  // sample short of the end.
  skipped.Skip(100 + rest - 1);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_TRUE(skipped.IsPlaying(other));
  Render(mixer, 1);
  skipped.Skip(1);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_FALSE(skipped.IsPlaying(other));
}

TEST(SoftwareMixerTest, PitchShortensTheClipAndVolumeChangesGlideOverABlock) {
  SoftwareMixer mixer;
  const auto clip = *ClipSynth::Shared("gameOver");
  const int fast = mixer.Play("gameOver", 1, 2, false);
  // At pitch 2 a clip of 1001 samples needs 501 output samples; the + 1 covers such odd lengths.
  mixer.Skip(static_cast<int>(clip.size() / 2) + 1);
  EXPECT_FALSE(mixer.IsPlaying(fast));

  const int voice = mixer.Play("gameOver", 1, 1, false);
  Render(mixer, 20000);
  mixer.SetVolume(voice, 0);
  const auto out = Render(mixer, 1000);
  // From full volume to none across the block: no jump at its start, silence at its end.
  EXPECT_NEAR(out[0], clip[20000], 0.01f);
  // The ramp spans the rendered block, so its length follows the count given to Render: halfway
  // through 1000 samples the gain is about 0.5.
  EXPECT_NEAR(out[500], 0.5f * clip[20500], 0.01f);
  EXPECT_EQ(out[999], 0.0f);
}

TEST(SoftwareMixerTest, TheMusicStreamsRoundItsLoopUntilStopped) {
  SoftwareMixer mixer;
  const int voice = mixer.Play("music", 0.5f, 1, true);
  ASSERT_NE(voice, 0);
  EXPECT_FLOAT_EQ(mixer.ClipLength("music"), static_cast<float>(MusicSynth::kLoopSamples) / MusicSynth::kSampleRate);
  // Stops 500 samples before the loop's end, so the next 1000 cross the seam: the last 500 of the
  // loop, then its first 500.
  mixer.Skip(static_cast<int>(MusicSynth::kLoopSamples) - 500);
  const auto out = Render(mixer, 1000);
  std::vector<float> expected(1000);
  MusicSynth::Render(MusicSynth::kLoopSamples - 500, expected.data(), 1000);
  for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], 0.5f * expected[i], 1e-6f) << i;
  EXPECT_TRUE(mixer.IsPlaying(voice));
  mixer.Stop(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  for (float v : Render(mixer, 100)) EXPECT_EQ(v, 0.0f);
}

TEST(SoftwareMixerTest, UnknownClipsPlayNothingAndAnOverloadedMixIsClampedAndCounted) {
  SoftwareMixer mixer;
  std::vector<std::string> lines;
  const int id = engine::Log::AddListener([&lines](engine::LogLevel, const std::string& l) { lines.push_back(l); });
  EXPECT_EQ(mixer.Play("no such clip", 1, 1, false), 0);
  EXPECT_EQ(mixer.Play("no such clip", 1, 1, false), 0);
  // Removed before the clips below are played, so that only the two failed calls can add lines.
  // The second failure must stay silent in the log.
  engine::Log::RemoveListener(id);
  EXPECT_EQ(lines.size(), 1u);
  // Eight equal voices start together and add up in step, so a clip sample of 0.2 would sum to 1.6
  // and be clamped to 1.
  for (int i = 0; i < 8; ++i) mixer.Play("click", 1, 1, false);
  for (float v : Render(mixer, 4000)) ASSERT_LE(std::fabs(v), 1.0f);
  EXPECT_GT(mixer.clampedSamples(), 0);
}

}  // namespace
