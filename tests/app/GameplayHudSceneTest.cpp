// The game's bar and status row in the real scene, on both boards: the rotation switch says the
// mode in one scheme from the start, and the rotate buttons lie wholly on the screen.
#include <gtest/gtest.h>

#include <string>

#include "app/SceneFixture.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/InputEvent.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/scene/ControlRegistry.h"

namespace {

class GameplayHudScene : public testutil::SceneFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  static std::string ToggleLabel() {
    engine::Text* label = ShapeManagerScript::Instance()->rotationToggleLabel.Get();
    return label != nullptr ? label->text : "no label";
  }
  // A press and release on a control, as a finger makes it, then frames for the switch to act.
  void Press(const std::string& control) {
    ASSERT_TRUE(Tap(control)) << control;
    runner_->RunFrames(30);
  }
};

TEST_P(GameplayHudScene, TheRotationSwitchSaysTheModeFromTheStart) {
  ASSERT_EQ(Run(std::string("launch\nsettle\ntap ") + GetParam() + "\nsettle\n"), 0) << err_.str();
  EXPECT_EQ(ToggleLabel(), "Rotation Off");
  EXPECT_FALSE(ShapeManagerScript::Instance()->rotationToggleLabel->wrap) << "one line on its plate";
  Press("rotation-toggle");
  ASSERT_TRUE(ShapeManagerScript::Instance()->GetRotationStatus());
  EXPECT_EQ(ToggleLabel(), "Rotation On");
  Press("rotation-toggle");
  ASSERT_FALSE(ShapeManagerScript::Instance()->GetRotationStatus());
  EXPECT_EQ(ToggleLabel(), "Rotation Off");
}

TEST_P(GameplayHudScene, EveryRotateButtonLiesWhollyOnTheScreen) {
  ASSERT_EQ(Run(std::string("launch\nsettle\ntap ") + GetParam() + "\nsettle\ntap rotation-toggle\nsettle\n"), 0)
      << err_.str();
  int shown = 0;
  for (int slot = 0; slot < 3; ++slot)
    for (engine::RectTransform* rt : Vantile::Scene::ControlRegistry::Controls("rotate " + std::to_string(slot))) {
      if (!rt->gameObject().activeInHierarchy()) continue;
      ++shown;
      const engine::Rect r = rt->screenRect();
      EXPECT_GE(r.xMin(), 0) << "rotate " << slot;
      EXPECT_GE(r.yMin(), 0) << "rotate " << slot;
      EXPECT_LE(r.xMax(), 1080) << "rotate " << slot;
      EXPECT_LE(r.yMax(), 1920) << "rotate " << slot;
    }
  EXPECT_GT(shown, 0) << "some piece of the first deal can turn";
}

// The revive pill counts lives, not turns: its icon is its own, not the rotation arrow.
TEST_P(GameplayHudScene, TheRevivePillHasItsOwnIcon) {
  ASSERT_EQ(Run(std::string("launch\nsettle\ntap ") + GetParam() + "\nsettle\n"), 0) << err_.str();
  std::string pill, rotate;
  for (engine::Image* image : runner_->world().FindObjectsOfType<engine::Image>()) {
    const engine::Transform* parent = image->transform().parent();
    if (image->sprite == nullptr || parent == nullptr || image->gameObject().name() != "Icon") continue;
    if (parent->gameObject().name() == "Revives") pill = image->sprite->icon;
    if (parent->gameObject().name() == "RotationToggle") rotate = image->sprite->icon;
  }
  ASSERT_FALSE(pill.empty()) << "the revive pill has an icon";
  ASSERT_FALSE(rotate.empty()) << "the rotation switch has an icon";
  EXPECT_NE(pill, rotate);
}

INSTANTIATE_TEST_SUITE_P(Boards, GameplayHudScene, ::testing::Values("blocks", "hex"));

}  // namespace
