/*
 * Puts a button with an action of its own and a sound component on one object and clicks it by
 * invoking its event. The action is counted, and the clip is read from the static list of played
 * clips, so both listeners can be checked separately. The cases cover a normal click, disabling
 * and enabling the component, and sound switched off.
 */
#include "game/services/UIAudioButton.h"

#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "game/PrefsFixture.h"
#include "game/services/AudioManager.h"
#include "platform/headless/HeadlessAudioOutput.h"

using Vantile::AudioManager;
using Vantile::UIAudioButton;

namespace {

struct UIAudioButtonTest : testutil::PrefsFixture {
  engine::Button* button = nullptr;
  UIAudioButton* sound = nullptr;
  int actions = 0;

  void SetUp() override {
    testutil::PrefsFixture::SetUp();
    // The headless output follows the world's clock, so clips are handled without a sound device.
    world.GetSystem<engine::Audio>().SetOutput(std::make_unique<platform::HeadlessAudioOutput>(world.time()));
    world.BeginBatch();
    world.CreateGameObject("audio")->AddComponent<AudioManager>();
    auto* go = world.CreateGameObject("button");
    button = go->AddComponent<engine::Button>();
    // Added before the sound component exists, so this listener belongs to the button alone and
    // must survive whatever that component removes.
    button->onClick.Add([this] { ++actions; });
    sound = go->AddComponent<UIAudioButton>();
    sound->fx = "pause";
    world.EndBatch();
    loop.RunFrames(1);
    // The list is static and may hold clips from other tests or from start-up, so it is emptied
    // once the first frame has run.
    AudioManager::ClearPlayedClips();
  }
};

TEST_F(UIAudioButtonTest, AClickPlaysItsClipAfterTheButtonsOwnAction) {
  EXPECT_EQ(sound->btn.Get(), button);
  button->onClick.Invoke();
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(AudioManager::PlayedClips(), std::vector<std::string>{"pause"});
}

TEST_F(UIAudioButtonTest, DisablingTakesOnlyItsOwnListenerAndEnablingAgainAddsItOnce) {
  sound->SetEnabled(false);
  button->onClick.Invoke();
  EXPECT_EQ(actions, 1) << "the button's own action stays";
  EXPECT_TRUE(AudioManager::PlayedClips().empty());
  // If disabling had left the old listener in place, the next click would play "pause" twice.
  sound->SetEnabled(true);
  button->onClick.Invoke();
  EXPECT_EQ(actions, 2);
  EXPECT_EQ(AudioManager::PlayedClips(), std::vector<std::string>{"pause"});
}

TEST_F(UIAudioButtonTest, WithSoundOffTheClickIsSilent) {
  AudioManager::SetIsSound(false);
  button->onClick.Invoke();
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(AudioManager::PlayedClips().empty());
}

}  // namespace
