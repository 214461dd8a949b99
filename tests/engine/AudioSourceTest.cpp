/*
 * Plays sounds through AudioSource components into a headless output that records the starts and
 * tracks which voices are still sounding. A source hands its clip, volume and pitch to the world's
 * Audio system, whose mixer scales the volume by group, and the output measures clip lengths on
 * the world's frame clock. Tests therefore run counted frames and then compare the source's own
 * state with the output's record.
 */
#include "engine/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/headless/HeadlessAudioOutput.h"
#include "platform/headless/HeadlessLoop.h"

using namespace engine;
using platform::HeadlessAudioOutput;

namespace {

struct AudioFixture : ::testing::Test {
  World world;
  platform::HeadlessLoop loop{world};
  // Not owned: the Audio system takes over the output in SetUp, and this pointer only looks into
  // it.
  HeadlessAudioOutput* out = nullptr;
  AudioSource* fx = nullptr;
  AudioSource* music = nullptr;

  void SetUp() override {
    auto output = std::make_unique<HeadlessAudioOutput>(world.time());
    // Taken before the move below, which leaves the unique_ptr empty.
    out = output.get();
    world.GetSystem<Audio>().SetOutput(std::move(output));
    out->RegisterClip("lineClear", 1.0f);
    out->RegisterClip("theme", 10.0f);
    fx = world.CreateGameObject("fx")->AddComponent<AudioSource>();
    fx->outputAudioMixerGroup = "SFX";
    music = world.CreateGameObject("music")->AddComponent<AudioSource>();
    music->outputAudioMixerGroup = "Music";
    music->clip = "theme";
    music->loop = true;
    // Puts the tests at frame 1, the number the recorded plays are compared with.
    loop.RunFrames(1);
  }
  AudioMixer& mixer() { return world.GetSystem<Audio>().mixer(); }
};

}  // namespace

TEST_F(AudioFixture, PlaysAreRecordedWithVolumePitchAndFrame) {
  fx->pitch = 1.1f;
  fx->volume = 0.5f;
  fx->PlayOneShot("click", 0.8f);
  loop.RunFrames(2);
  fx->pitch = 0.9f;
  fx->clip = "lineClear";
  fx->Play();
  ASSERT_EQ(out->plays().size(), 2u);
  const auto& a = out->plays()[0];
  EXPECT_EQ(a.clip, "click");
  // Source volume 0.5 times the one-shot's own scale 0.8; the groups are still at 0 dB.
  EXPECT_FLOAT_EQ(a.volume, 0.4f);
  EXPECT_FLOAT_EQ(a.pitch, 1.1f);
  EXPECT_FALSE(a.loop);
  EXPECT_EQ(a.frame, 1);
  const auto& b = out->plays()[1];
  EXPECT_EQ(b.clip, "lineClear");
  EXPECT_FLOAT_EQ(b.volume, 0.5f);
  EXPECT_FLOAT_EQ(b.pitch, 0.9f);
  // Started two frames after the first play: 1 + 2.
  EXPECT_EQ(b.frame, 3);
}

TEST_F(AudioFixture, SourcePlaysForTheClipLengthOnTheFrameClock) {
  fx->PlayOneShot("click");  // default length 0.5 s = 30 frames
  EXPECT_TRUE(fx->isPlaying());
  loop.RunFrames(29);
  EXPECT_TRUE(fx->isPlaying());
  loop.RunFrames(1);
  EXPECT_FALSE(fx->isPlaying());
  fx->pitch = 2;  // twice as fast: half as long
  fx->clip = "lineClear";
  fx->Play();
  // lineClear lasts 1 s, so pitch 2 brings it down to 0.5 s, or 30 frames.
  loop.RunFrames(29);
  EXPECT_TRUE(fx->isPlaying());
  loop.RunFrames(1);
  EXPECT_FALSE(fx->isPlaying());
}

TEST_F(AudioFixture, PauseHoldsTheClipAndUnPauseGoesOnWhereItStopped) {
  music->clip = "lineClear";
  music->loop = false;
  music->Play();
  loop.RunFrames(30);
  music->Pause();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(music->isPaused());
  // Far more than the 30 frames the clip has left, so it would have run out if the pause did not
  // hold its position.
  loop.RunFrames(100);
  EXPECT_FALSE(music->isPlaying());
  music->UnPause();
  EXPECT_TRUE(music->isPlaying());
  // 30 frames before the pause and 30 after it add up to the clip's full second.
  loop.RunFrames(29);
  EXPECT_TRUE(music->isPlaying());
  loop.RunFrames(1);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioFixture, StopDisableAndDestroyEndEverySound) {
  music->Play();
  // A one-shot gets a voice of its own beside the main clip, and Stop has to end both.
  music->PlayOneShot("click");
  EXPECT_EQ(out->PlayingCount(), 2);
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(out->PlayingCount(), 0);
  music->Play();
  // Disabling the component ends its voices at once, without waiting for a frame.
  music->SetEnabled(false);
  EXPECT_EQ(out->PlayingCount(), 0);
  Log::SetEchoToStderr(false);
  music->Play();  // a disabled source plays nothing
  Log::SetEchoToStderr(true);
  EXPECT_EQ(out->PlayingCount(), 0);
  fx->PlayOneShot("lineClear");
  world.Destroy(&fx->gameObject());
  // The destroyed object's voice is checked after a frame has run.
  loop.RunFrames(1);
  EXPECT_EQ(out->PlayingCount(), 0);
}

TEST_F(AudioFixture, LoopingMusicPlaysUntilStoppedAndPlayRestartsIt) {
  music->Play();
  // 1800 frames are 30 s, three times the length of the theme.
  loop.RunFrames(60 * 30);
  EXPECT_TRUE(music->isPlaying());
  music->Play();
  // plays() is a history of starts and keeps both, while PlayingCount() sees only live voices.
  EXPECT_EQ(out->plays().size(), 2u);
  EXPECT_EQ(out->PlayingCount(), 1);  // the first voice was replaced, not doubled
}

TEST_F(AudioFixture, MixerGroupVolumesReachVoicesAlreadyPlaying) {
  music->volume = 0.5f;
  music->Play();
  fx->PlayOneShot("lineClear", 1);
  // The record of a start carries the voice id, which later volume queries need.
  int musicVoice = out->plays()[0].voice;
  int fxVoice = out->plays()[1].voice;
  EXPECT_FLOAT_EQ(out->VolumeOf(musicVoice), 0.5f);
  mixer().SetFloat("MusicVolume", -20);
  // The new group volume is checked on the voice after a frame: 0.5 times 0.1 gives 0.05.
  loop.RunFrames(1);
  EXPECT_NEAR(out->VolumeOf(musicVoice), 0.05f, 1e-6f);
  EXPECT_FLOAT_EQ(out->VolumeOf(fxVoice), 1);
  // Fading the master out takes every group down to silence, and it ends exactly there.
  mixer().FadeTo("MasterVolume", -80, 0.5f);
  loop.RunFrames(15);
  float db = 0;
  mixer().GetFloat("MasterVolume", db);
  EXPECT_NEAR(db, -40, 0.01f);
  // One frame more than the 15 remaining, so the end does not hinge on rounding in the last step.
  loop.RunFrames(16);
  mixer().GetFloat("MasterVolume", db);
  EXPECT_EQ(db, -80);
  EXPECT_EQ(out->VolumeOf(musicVoice), 0);
  // A sound started while muted starts at zero volume.
  fx->PlayOneShot("click", 1);
  EXPECT_EQ(out->plays().back().volume, 0);
}

TEST_F(AudioFixture, FadesRunOnRealTimeWhileTheGameIsPaused) {
  world.time().timeScale = 0;
  mixer().FadeTo("MusicVolume", -80, 1);
  // At timeScale 0 no game time passes, so only real time can carry the fade through its 60
  // frames; one more is to spare.
  loop.RunFrames(61);
  float db = 0;
  mixer().GetFloat("MusicVolume", db);
  EXPECT_EQ(db, -80);
}

TEST_F(AudioFixture, WithoutAnOutputNothingPlays) {
  // The cast names the raw pointer type, since a bare nullptr would convert to a unique_ptr just
  // as well.
  world.GetSystem<Audio>().SetOutput(static_cast<AudioOutput*>(nullptr));
  fx->PlayOneShot("click");
  EXPECT_FALSE(fx->isPlaying());
  // The frame update must also cope with having no output.
  loop.RunFrames(2);
}

TEST_F(AudioFixture, CopiedSourceKeepsSettingsButNotVoices) {
  music->volume = 0.25f;
  music->Play();
  GameObject* copy = world.Instantiate(music->gameObject());
  auto* source = copy->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip, AudioClip("theme"));
  EXPECT_EQ(source->volume, 0.25f);
  EXPECT_EQ(source->outputAudioMixerGroup, "Music");
  // The original is playing at the time of the copy, but a voice belongs to the source that
  // started it.
  EXPECT_FALSE(source->isPlaying());
  source->Stop();  // stops nothing of the original
  EXPECT_TRUE(music->isPlaying());
}
