#include "platform/sdl/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

// Restores SDL_AUDIODRIVER as it was, whatever the test set.
struct DriverEnv {
  std::string before;
  bool had;
  DriverEnv() : had(SDL_getenv("SDL_AUDIODRIVER") != nullptr) {
    if (had) before = SDL_getenv("SDL_AUDIODRIVER");
  }
  ~DriverEnv() {
    if (had) SDL_setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    else SDL_setenv("SDL_AUDIODRIVER", "", 1);
  }
};

TEST(SdlAudioOutputTest, WithoutAnAudioDeviceTheGamePlaysSilentlyAfterOneLogLine) {
  DriverEnv restore;
  engine::Log::SetEchoToStderr(false);
  SDL_setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
  std::vector<std::string> lines;
  const int id = engine::Log::AddListener([&lines](engine::LogLevel, const std::string& l) { lines.push_back(l); });
  {
    platform::SdlAudioOutput audio;
    const int click = audio.Play("click", 1, 1, false);
    const int music = audio.Play("music", 1, 1, true);
    EXPECT_NE(click, 0);
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.Pause(music);
    audio.SetVolume(music, 0.5f);
    audio.Resume(music);
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    EXPECT_EQ(audio.Play("no such clip", 1, 1, false), 0);
  }
  engine::Log::RemoveListener(id);
  ASSERT_GE(lines.size(), 1u);
  EXPECT_NE(lines[0].find("No audio device"), std::string::npos) << lines[0];
  // The unknown clip's warning is the only other line.
  EXPECT_EQ(lines.size(), 2u);
}

TEST(SdlAudioOutputTest, PitchedPlaysHoldNoMoreCopiesThanThereAreChannels) {
  DriverEnv restore;
  engine::Log::SetEchoToStderr(false);
  platform::SdlAudioOutput audio(/*dummyDevice=*/true);
  ASSERT_TRUE(audio.open());
  for (int i = 0; i < 5; ++i) audio.Play("click", 1, 1, false);
  EXPECT_EQ(audio.ChunksHeld(), 1);
  // Every pitch step from 0.1 to 4: a cache per step would hold 391 copies by the end.
  // At most the two clips at their own pitch (step 100 is one) and a copy per channel.
  constexpr int kMost = 2 + platform::SdlAudioOutput::kChannels;
  int lastStarted = 0;
  for (int step = 10; step <= 400; ++step) {
    if (int voice = audio.Play("objectPlaceOnGrid", 1, static_cast<float>(step) / 100.0f, false)) lastStarted = voice;
    ASSERT_LE(audio.ChunksHeld(), kMost) << "after step " << step;
  }
  ASSERT_NE(lastStarted, 0);
  // A channel freed by a stop takes the next pitched play, and its old copy goes.
  audio.Stop(lastStarted);
  EXPECT_NE(audio.Play("objectPlaceOnGrid", 1, 1.5f, false), 0);
  EXPECT_LE(audio.ChunksHeld(), kMost);
}

// At the process's end the output silences the mixer and leaves the device for the end to close;
// an output that is not told so closes it as it goes.
TEST(SdlAudioOutputTest, AnOutputLeftOpenAtExitSilencesTheMixerAndOtherwiseClosesTheDevice) {
  DriverEnv restore;
  engine::Log::SetEchoToStderr(false);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  for (const bool atExit : {false, true}) {
    {
      platform::SdlAudioOutput audio(/*dummyDevice=*/true);
      ASSERT_TRUE(audio.open());
      ASSERT_NE(audio.Play("click", 1, 1, true), 0);
      ASSERT_NE(audio.Play("objectPlaceOnGrid", 1, 1.5f, true), 0);
      if (atExit) audio.LeaveDeviceOpenAtExit();
    }
    EXPECT_EQ(Mix_QuerySpec(&rate, &format, &channels) != 0, atExit) << "left open at exit: " << atExit;
    if (atExit) {
      EXPECT_EQ(Mix_Playing(-1), 0);
    }
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  EXPECT_EQ(Mix_QuerySpec(&rate, &format, &channels), 0);
}

// Nothing sounds before the first frame, so the output opens SDL's audio and the mixer at its
// first sound, not when it is made.
TEST(SdlAudioOutputTest, TheMixerOpensAtTheFirstSound) {
  DriverEnv restore;
  engine::Log::SetEchoToStderr(false);
  ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  platform::SdlAudioOutput audio(/*dummyDevice=*/true);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_FALSE(audio.IsPlaying(1));
  EXPECT_NE(audio.Play("click", 1, 1, false), 0);
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  EXPECT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
}

}  // namespace
