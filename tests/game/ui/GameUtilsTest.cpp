/*
 * Checks the static helpers of GameUtils against a test world and stored preferences: pixel
 * conversions, the tutorial decision and the colour mode. Each test first writes the state a
 * helper reads, through the screen, the camera or PlayerPrefs, then compares the result or the
 * value written back.
 */
#include "game/ui/GameUtils.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "game/PrefsFixture.h"
#include "game/base/GameData.h"
#include "game/ui/GameBackground.h"

using engine::PlayerPrefs;
using Vantile::GameUtils;

namespace {

struct GameUtilsTest : testutil::PrefsFixture {};

TEST_F(GameUtilsTest, UnitConversionsFollowDpiAndCamera) {
  auto* cam = world.CreateGameObject("camera")->AddComponent<engine::Camera>();
  cam->orthographicSize = 8;
  auto& screen = world.GetSystem<engine::Screen>();
  screen.SetSize(1080, 1920);
  screen.SetDpi(480);
  EXPECT_FLOAT_EQ(GameUtils::DensityIndependentPixelsToRegularPixels(), 3.0f);
  // The orthographic size is half the view height, so 8 units span 960 of the 1920 pixels. The
  // factor of 3 above is 480 dpi over the 160 dpi baseline.
  EXPECT_FLOAT_EQ(GameUtils::PixelDistanceToWorld(), 8.0f / 960.0f);
  EXPECT_FLOAT_EQ(GameUtils::DensityIndependentPixelsToWorldDistance(), 3.0f * 8.0f / 960.0f);
}

TEST_F(GameUtilsTest, TutorialDecision) {
  struct Case {
    int played, before;
    bool save, expected;
  };
  // Only a stored 1 counts as played, so 0 and 2 both give true. With 1 stored, an earlier game or
  // a true argument is enough to skip the tutorial.
  const Case cases[] = {{0, 0, false, true}, {0, 1, true, true}, {2, 1, true, true}, {1, 1, false, false},
                        {1, 0, false, true}, {1, 0, true, false}};
  for (const auto& c : cases) {
    PlayerPrefs::SetInt("PlayedHexTutorial", c.played);
    PlayerPrefs::SetInt("HexGamePlayedBefore", c.before);
    EXPECT_EQ(GameUtils::ShouldPlayHexTutorial(c.save), c.expected) << c.played << c.before << c.save;
    PlayerPrefs::SetInt("PlayedTutorial", c.played);
    PlayerPrefs::SetInt("BlocksGamePlayedBefore", c.before);
    EXPECT_EQ(GameUtils::ShouldPlayBlocksTutorial(c.save), c.expected);
  }
}

TEST_F(GameUtilsTest, ColourModeIsDarkByDefaultWrittenBackAndFlipsOnlyOnceUnlocked) {
  auto* cam = world.CreateGameObject("camera")->AddComponent<engine::Camera>();
  // The game's background is the clear colour of the camera it sits on.
  cam->gameObject().AddComponent<Vantile::UI::GameBackground>();
  // 5 is no valid mode, so it falls back to 0, the dark one.
  PlayerPrefs::SetInt("BackgroundColor", 5);
  GameUtils::SetColorMode();
  EXPECT_EQ(PlayerPrefs::GetInt("BackgroundColor", -1), 0);
  EXPECT_EQ(cam->backgroundColor, Vantile::GameData::DarkColor);
  PlayerPrefs::SetString("changeTheme", "yes please");
  GameUtils::ToggleColorMode();
  EXPECT_EQ(PlayerPrefs::GetInt("BackgroundColor", -1), 0);  // still locked
  PlayerPrefs::SetString("changeTheme", "True");
  GameUtils::ToggleColorMode();
  EXPECT_EQ(PlayerPrefs::GetInt("BackgroundColor", -1), 1);
  EXPECT_EQ(cam->backgroundColor, Vantile::GameData::LightColor);
}

}  // namespace
