// The skins the game ships: a complete theme per board kind for every skin, bombs that are bombs
// by their mark and are drawn on a block tile (so a bomb's cell reads as filled) in every skin, skins that look different from each other, and one skin whose block
// colours are told apart by symbol and by lightness as well as by hue.
#include "game/scene/SkinArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "game/board/SceneManagerScript.h"

namespace {

using Vantile::Scene::SkinArt;

// Undoes the sRGB gamma of one component in the range 0 to 1: a straight line near black, a power
// curve above it.
float Channel(float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
// Relative luminance, from 0 for black to 1 for white. Green weighs most because the eye is most
// sensitive to it.
float Luminance(engine::Color c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }

TEST(SkinArtTest, EverySkinHasACompleteThemeForBothBoards) {
  ASSERT_GE(SkinArt::Count, 6);
  for (int skin = 0; skin < SkinArt::Count; ++skin)
    for (const auto& theme : {SkinArt::SquareTheme(skin), SkinArt::HexTheme(skin)}) {
      ASSERT_EQ(theme.size(), static_cast<size_t>(SceneManagerScript::bombIndex + 1)) << skin;
      for (const auto& sprite : theme) ASSERT_NE(sprite, nullptr) << skin;
      const auto& bomb = *theme[SceneManagerScript::bombIndex];
      const auto& block = *theme[static_cast<size_t>(SceneManagerScript::themesStartIndex)];
      EXPECT_EQ(bomb.mark, "bomb") << skin;
      EXPECT_EQ(bomb.shape, block.shape) << "the bomb is drawn on a tile shaped as the blocks, skin " << skin;
      EXPECT_TRUE(bomb.bevel) << skin;
      EXPECT_GT(std::fabs(Luminance(bomb.tint) - Luminance(theme[0]->tint)), 0.1f)
          << "the bomb's tile stands apart from the empty cell, skin " << skin;
      for (int i = SceneManagerScript::themesStartIndex; i <= SceneManagerScript::themesEndIndex; ++i)
        EXPECT_NE(theme[static_cast<size_t>(i)]->shape, engine::SpriteShape::Icon) << "block " << i << " of " << skin;
    }
}

TEST(SkinArtTest, SkinsDifferInColourOrFinish) {
  std::set<std::string> looks;
  for (int skin = 0; skin < SkinArt::Count; ++skin) {
    const auto theme = SkinArt::SquareTheme(skin);
    // The key joins the tint, finish and mark of each sprite, so two skins collide only when all
    // of these agree across the whole theme.
    std::string key;
    for (const auto& s : theme)
      key += std::to_string(s->tint.r) + std::to_string(s->tint.g) + std::to_string(s->tint.b) +
             std::to_string(static_cast<int>(s->finish)) + s->mark + "|";
    looks.insert(key);
  }
  // The set drops duplicates, so two skins that look the same leave fewer looks than skins.
  EXPECT_EQ(looks.size(), static_cast<size_t>(SkinArt::Count));
}

TEST(SkinArtTest, TheClearSightSkinTellsColoursApartBySymbolAndLightness) {
  for (const auto& theme : {SkinArt::SquareTheme(SkinArt::ClearSightSkin), SkinArt::HexTheme(SkinArt::ClearSightSkin)}) {
    std::set<std::string> marks;
    std::vector<float> lightness;
    for (int i = SceneManagerScript::themesStartIndex; i <= SceneManagerScript::themesEndIndex; ++i) {
      const auto& s = theme[static_cast<size_t>(i)];
      EXPECT_FALSE(s->mark.empty()) << i;
      marks.insert(s->mark);
      lightness.push_back(Luminance(s->tint));
      // The symbol's ink stands out from its block.
      const float ink = Luminance(s->markColor);
      // Contrast ratio of the lighter to the darker, each raised by 0.05. Black ink on a block of
      // luminance 0.10 gives 0.15 / 0.05 = 3, just enough.
      EXPECT_GE((std::max(ink, lightness.back()) + 0.05f) / (std::min(ink, lightness.back()) + 0.05f), 3.0f) << i;
    }
    EXPECT_EQ(marks.size(), 5u);
    // Once sorted, the closest pairs are neighbours, so checking neighbours covers every pair.
    // After a luminance of 0.10 the next must be at least 0.16, as 0.15 * 1.4 = 0.21.
    std::sort(lightness.begin(), lightness.end());
    for (size_t i = 1; i < lightness.size(); ++i)
      EXPECT_GE((lightness[i] + 0.05f) / (lightness[i - 1] + 0.05f), 1.4f) << "lightness steps " << i;
  }
}

// Ice is told by its mark and cracked ice by its icon, on square and hex boards alike.
TEST(SkinArtTest, SpecialLayersAreShapesOfTheirOwn) {
  for (bool hex : {false, true}) {
    EXPECT_EQ(SkinArt::IceOverlay(hex)->mark, "frost");
    EXPECT_EQ(SkinArt::CrackedOverlay(hex)->shape, engine::SpriteShape::Icon);
    EXPECT_EQ(SkinArt::CrackedOverlay(hex)->icon, "crack-edge");
    EXPECT_EQ(SkinArt::CrackedOverlay(hex)->mark, "crack");
  }
}

}  // namespace
