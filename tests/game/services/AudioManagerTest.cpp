#include "game/services/AudioManager.h"

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/PlayerPrefs.h"
#include "game/PrefsFixture.h"
#include "game/ui/GameUtils.h"
#include "platform/headless/HeadlessAudioOutput.h"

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
  float Db(const char* parameter) {
    float db = 0;
    world.GetSystem<engine::Audio>().mixer().GetFloat(parameter, db);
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
  PlayerPrefs::SetInt("isSound", 2);
  EXPECT_FALSE(AudioManager::IsSound());
}

TEST_F(AudioManagerTest, PlayingWithoutAManagerDoesNothing) {
  AudioManager::ClearPlayedClips();
  AudioManager::PlayAudioClip("click", 1, 1);
  EXPECT_TRUE(AudioManager::PlayedClips().empty());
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
