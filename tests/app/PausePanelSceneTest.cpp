// The pause menu in the real scene: its sound and music buttons switch the stored settings and
// its icons, and opening it again shows the settings as they are now.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>

#include "app/SceneFixture.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "game/services/AudioManager.h"
#include "game/ui/PausePanel.h"

using namespace driver;

namespace {

class PausePanelScene : public testutil::SceneFixture {
 protected:
  // The picture the named button of the pause panel shows now.
  std::string IconOf(const char* button) {
    auto* panel = Vantile::UI::PausePanel::Instance();
    engine::Transform* t = panel != nullptr ? panel->transform().Find("Pivot") : nullptr;
    for (const char* step : {"Card", button, "Icon"}) t = t != nullptr ? t->Find(step) : nullptr;
    auto* image = t != nullptr ? t->gameObject().GetComponent<engine::Image>() : nullptr;
    return image != nullptr && image->sprite ? image->sprite->icon : "not found";
  }
};

TEST_F(PausePanelScene, SoundAndMusicButtonsSwitchTheSettingsAndTheirIcons) {
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\ntap pause\nsettle\n"), 0) << err_.str();
  auto* panel = Vantile::UI::PausePanel::Instance();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->Active());
  const bool sound = Vantile::AudioManager::IsSound();
  const bool music = Vantile::AudioManager::IsMusic();
  EXPECT_EQ(IconOf("SoundButton"), sound ? "sound" : "sound-off");
  EXPECT_EQ(IconOf("MusicButton"), music ? "music" : "music-off");

  panel->SoundClick();
  panel->MusicClick();
  runner_->RunFrames(1);
  EXPECT_EQ(Vantile::AudioManager::IsSound(), !sound);
  EXPECT_EQ(Vantile::AudioManager::IsMusic(), !music);
  EXPECT_EQ(IconOf("SoundButton"), !sound ? "sound" : "sound-off");
  EXPECT_EQ(IconOf("MusicButton"), !music ? "music" : "music-off");

  // Switched back while closed (as the main screen would): the next opening shows it.
  panel->ContinueClick();
  runner_->RunFrames(30);
  EXPECT_FALSE(panel->Active());
  Vantile::AudioManager::SetIsSound(sound);
  panel->Show();
  EXPECT_EQ(IconOf("SoundButton"), sound ? "sound" : "sound-off");
}

}  // namespace
