#include "game/services/AudioManager.h"

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/PlayerPrefs.h"
#include "game/PrefsFixture.h"
#include "game/ui/GameUtils.h"
#include "platform/headless/HeadlessAudioOutput.h"
#include "platform/headless/HeadlessLoop.h"

using engine::PlayerPrefs;
using Vantile::AudioManager;

namespace {

struct AudioManagerTest : testutil::PrefsFixture {
  platform::HeadlessAudioOutput* out = nullptr;
  AudioManager* audio = nullptr;
  engine::AudioSource* music = nullptr;

  void Make() {
    auto output = std::make_unique<platform::HeadlessAudioOutput>(world.time());
    out = output.get();
    out->RegisterClip("lineClear", 1.0f);
    out->RegisterClip("click", 0.2f);
    out->RegisterClip("theme", 100.0f);
    world.GetSystem<engine::Audio>().SetOutput(std::move(output));
    world.BeginBatch();
    auto* go = world.CreateGameObject("audio");
    music = go->AddComponent<engine::AudioSource>();
    music->clip = "theme";
    music->loop = true;
    music->outputAudioMixerGroup = "Music";
    audio = go->AddComponent<AudioManager>();
    audio->musicSource = music;
    audio->fadeDuration = 0.5f;
    world.EndBatch();
    AudioManager::ClearPlayedClips();
    loop.RunFrames(1);
  }
  float Db(const char* parameter) { return DbIn(world, parameter); }
  static float DbIn(engine::World& w, const char* parameter) {
    float db = 0;
    w.GetSystem<engine::Audio>().mixer().GetFloat(parameter, db);
    return db;
  }
};

TEST_F(AudioManagerTest, FreshInstallPlaysEffectsButNoMusic) {
  Make();
  EXPECT_EQ(PlayerPrefs::GetInt("isSound", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("isMusic", -1), 0);
  AudioManager::PlayAudioClip("lineClear", 1, 1.05f);
  ASSERT_EQ(AudioManager::PlayedClips(), std::vector<std::string>{"lineClear"});
  ASSERT_EQ(out->plays().size(), 1u);
  EXPECT_EQ(out->plays()[0].clip, "lineClear");
  EXPECT_FLOAT_EQ(out->plays()[0].pitch, 1.05f);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioManagerTest, SoundSwitchOffSilencesEffectsAndFadesEverythingOut) {
  Make();
  Vantile::GameUtils::ToggleSound();
  EXPECT_EQ(PlayerPrefs::GetInt("isSound", -1), 0);
  AudioManager::PlayAudioClip("click", 1, 1);
  EXPECT_TRUE(AudioManager::PlayedClips().empty());
  EXPECT_TRUE(out->plays().empty());
  loop.RunFrames(40);
  EXPECT_FLOAT_EQ(Db("MasterVolume"), -80);
  EXPECT_FLOAT_EQ(Db("MusicVolume"), -80);
  Vantile::GameUtils::ToggleSound();
  loop.RunFrames(40);
  EXPECT_FLOAT_EQ(Db("MasterVolume"), 0);
  EXPECT_FALSE(music->isPlaying());  // music is still off
  AudioManager::PlayAudioClip("click", 1, 1);
  EXPECT_EQ(AudioManager::PlayedClips(), std::vector<std::string>{"click"});
}

TEST_F(AudioManagerTest, MusicTurnedOnWhileSoundIsOffWaitsForTheSound) {
  PlayerPrefs::SetInt("isSound", 0);
  Make();
  Vantile::GameUtils::ToggleMusic();
  EXPECT_TRUE(AudioManager::IsMusic());
  loop.RunFrames(40);
  EXPECT_FALSE(music->isPlaying());
  Vantile::GameUtils::ToggleSound();
  loop.RunFrames(40);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(Db("MusicVolume"), 0);
  EXPECT_FLOAT_EQ(Db("MasterVolume"), 0);
}

TEST_F(AudioManagerTest, UnknownClipsAndBusySourcesDropTheEffect) {
  Make();
  AudioManager::PlayAudioClip("nope", 1, 1);
  EXPECT_TRUE(out->plays().empty());
  for (int i = 0; i < 6; ++i) AudioManager::PlayAudioClip("lineClear", 1, 1);
  EXPECT_EQ(out->plays().size(), 5u);
  EXPECT_EQ(audio->GetNextAvailableFxSource(), nullptr);
  loop.RunFrames(70);
  EXPECT_NE(audio->GetNextAvailableFxSource(), nullptr);
}

TEST_F(AudioManagerTest, BadSwitchTextIsLoggedAndTheDefaultUsed) {
  PlayerPrefs::SetString("isSound", "loud");
  std::vector<std::string> lines = LinesDuring([] { EXPECT_TRUE(AudioManager::IsSound()); });
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt("isSound", -1), 1);
  // Only a stored 0 means muted.
  PlayerPrefs::SetInt("isSound", 2);
  EXPECT_TRUE(AudioManager::IsSound());
  PlayerPrefs::SetInt("isSound", 0);
  EXPECT_FALSE(AudioManager::IsSound());
}

TEST_F(AudioManagerTest, PlayingWithoutAManagerDoesNothing) {
  AudioManager::ClearPlayedClips();
  AudioManager::PlayAudioClip("click", 1, 1);
  EXPECT_TRUE(AudioManager::PlayedClips().empty());
}

// Every fade is a straight line in decibels over fadeDuration (0.5 s, 30 frames of 1/60 s); its
// first step is taken at once, then one a frame.
TEST_F(AudioManagerTest, FadesMoveTheMixerInAStraightLineOfDecibels) {
  Make();
  struct Case {
    int frames;  // frames run after the fade began
    float masterDb, musicDb;
  };
  audio->StartFadeMaster(-80);
  audio->StartFadeMusic(-40, false);
  const Case cases[] = {{0, -80.0f / 30, -40.0f / 30},
                        {14, -40, -20},
                        {5, -80.0f * 20 / 30, -40.0f * 20 / 30},
                        {9, -80.0f * 29 / 30, -40.0f * 29 / 30},
                        {1, -80, -40},
                        {10, -80, -40}};
  for (const Case& c : cases) {
    loop.RunFrames(c.frames);
    EXPECT_NEAR(Db("MasterVolume"), c.masterDb, 1e-3f) << "after " << c.frames << " more frames";
    EXPECT_NEAR(Db("MusicVolume"), c.musicDb, 1e-3f) << "after " << c.frames << " more frames";
  }
  EXPECT_TRUE(music->isPlaying());  // a fade with pause = false resumes the music first
}

TEST_F(AudioManagerTest, AReversedFadeGoesOnFromWhereTheLastOneStood) {
  Make();
  audio->StartFadeMaster(-80);
  loop.RunFrames(14);  // -40 dB
  audio->StartFadeMaster(0);
  // The new fade starts from -40, not from where the old one began: its first step is 1/30 of
  // the way from -40 to 0, and it reaches 0 after the full 30 steps.
  EXPECT_NEAR(Db("MasterVolume"), -40.0f + 40.0f / 30, 1e-3f);
  loop.RunFrames(28);
  EXPECT_LT(Db("MasterVolume"), 0);
  loop.RunFrames(1);
  EXPECT_FLOAT_EQ(Db("MasterVolume"), 0);
}

TEST_F(AudioManagerTest, AFadeToTheValueAlreadySetEndsInItsFirstStep) {
  Make();
  auto& mixer = world.GetSystem<engine::Audio>().mixer();
  audio->StartFadeMaster(0);
  // Were it still running it would write its 0 dB again over this.
  mixer.SetFloat("MasterVolume", -10);
  loop.RunFrames(5);
  EXPECT_FLOAT_EQ(Db("MasterVolume"), -10);
}

TEST_F(AudioManagerTest, MusicFadedOutWithPauseStopsOnlyWhenItArrives) {
  PlayerPrefs::SetInt("isMusic", 1);
  Make();
  loop.RunFrames(40);
  ASSERT_TRUE(music->isPlaying());
  Vantile::GameUtils::ToggleMusic();
  loop.RunFrames(28);
  EXPECT_TRUE(music->isPlaying()) << "still fading out";
  EXPECT_GT(Db("MusicVolume"), -80);
  loop.RunFrames(2);
  EXPECT_FLOAT_EQ(Db("MusicVolume"), -80);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(music->isPaused());
  EXPECT_FLOAT_EQ(Db("MasterVolume"), 0);
}

// The switches a player set are stored, and the next start of the game sounds as they were left.
TEST_F(AudioManagerTest, SwitchesAreStoredAndTheNextStartRestoresThem) {
  struct Case {
    bool toggleSound, toggleMusic;  // from a fresh install: sound on, music off
    int isSound, isMusic;
    float masterDb, musicDb;
    bool musicHeard;
  };
  const Case cases[] = {{false, false, 1, 0, 0, 0, false},
                        {false, true, 1, 1, 0, 0, true},
                        {true, false, 0, 0, -80, -80, false},
                        {true, true, 0, 1, -80, -80, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "toggle sound " << c.toggleSound << ", music " << c.toggleMusic);
    PlayerPrefs::DeleteAll();
    {
      engine::World first;
      platform::HeadlessLoop firstLoop{first};
      first.GetSystem<engine::Audio>().SetOutput(std::make_unique<platform::HeadlessAudioOutput>(first.time()));
      first.BeginBatch();
      first.CreateGameObject("audio")->AddComponent<AudioManager>();
      first.EndBatch();
      firstLoop.RunFrames(1);
      if (c.toggleSound) Vantile::GameUtils::ToggleSound();
      if (c.toggleMusic) Vantile::GameUtils::ToggleMusic();
      firstLoop.RunFrames(40);
    }
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("isSound", -1), c.isSound);
    EXPECT_EQ(PlayerPrefs::GetInt("isMusic", -1), c.isMusic);
    engine::World next;
    platform::HeadlessLoop nextLoop{next};
    auto output = std::make_unique<platform::HeadlessAudioOutput>(next.time());
    output->RegisterClip("theme", 100.0f);
    next.GetSystem<engine::Audio>().SetOutput(std::move(output));
    next.BeginBatch();
    auto* go = next.CreateGameObject("audio");
    auto* track = go->AddComponent<engine::AudioSource>();
    track->clip = "theme";
    track->loop = true;
    track->outputAudioMixerGroup = "Music";
    go->AddComponent<AudioManager>()->musicSource = track;
    next.EndBatch();
    nextLoop.RunFrames(40);
    EXPECT_FLOAT_EQ(DbIn(next, "MasterVolume"), c.masterDb);
    EXPECT_FLOAT_EQ(DbIn(next, "MusicVolume"), c.musicDb);
    EXPECT_EQ(track->isPlaying(), c.musicHeard);
  }
}

// Around an advertisement the music stops where it is and goes on from there; the volumes stay.
TEST_F(AudioManagerTest, TheMusicLoopPausesForAnAdAndGoesOnFromWhereItStopped) {
  PlayerPrefs::SetInt("isMusic", 1);
  Make();
  loop.RunFrames(40);
  ASSERT_TRUE(music->isPlaying());
  ASSERT_EQ(out->plays().size(), 1u);
  const int voice = out->plays()[0].voice;
  audio->PauseInGameMusicLoop();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(music->isPaused());
  loop.RunFrames(300);  // the ad
  EXPECT_FLOAT_EQ(Db("MusicVolume"), 0);
  EXPECT_FLOAT_EQ(Db("MasterVolume"), 0);
  audio->UnpauseInGameMusicLoop();
  EXPECT_TRUE(music->isPlaying());
  // The same voice goes on (nothing was started again), at full volume.
  EXPECT_EQ(out->plays().size(), 1u);
  EXPECT_TRUE(out->IsPlaying(voice));
  EXPECT_NEAR(out->VolumeOf(voice), 1.0f, 1e-6f);

  // Music the player switched off during the ad stays off after it.
  audio->PauseInGameMusicLoop();
  Vantile::GameUtils::ToggleMusic();
  audio->UnpauseInGameMusicLoop();
  EXPECT_FALSE(music->isPlaying());
}

// Clips played over a long session: the newest are kept in order, the oldest let go.
TEST_F(AudioManagerTest, ThePlayedListKeepsTheNewestClipsAndStaysBounded) {
  Make();
  const size_t played = 3 * AudioManager::PlayedClipsKept + 3;
  for (size_t i = 0; i < played; ++i) {
    AudioManager::PlayAudioClip(i % 2 == 0 ? "click" : "lineClear", 1, 1);
    // Long enough for a click to end, so a source is always free: one source per clip.
    if (i % 4 == 3) loop.RunFrames(70);
  }
  const std::vector<std::string> kept = AudioManager::PlayedClips();
  ASSERT_GE(kept.size(), AudioManager::PlayedClipsKept);
  EXPECT_LT(kept.size(), 2 * AudioManager::PlayedClipsKept);
  for (size_t k = 0; k < kept.size(); ++k) {
    const size_t i = played - kept.size() + k;
    EXPECT_EQ(kept[k], i % 2 == 0 ? "click" : "lineClear") << k;
  }
}

}  // namespace
