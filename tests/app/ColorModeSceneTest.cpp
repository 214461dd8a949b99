// The light and dark colour mode in the real scene, driven by taps on the pause panel's button:
// locked until one ad is watched (the countdown stands in for the missing ad), then a flip per
// tap that every screen follows, with the game's texts legible on the background of either mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>

#include "app/SceneFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "game/base/GameData.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/ui/GamePlayPanelScript.h"

namespace {

using Vantile::GameData;

// Undoes the sRGB curve for one channel in the range 0 to 1, as the WCAG contrast formula asks: a
// straight line near black, a power curve above it. A stored 0.5 gives about 0.21 of full light,
// so averaging the raw values would judge mid tones far too bright.
float Channel(float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
// The weights add up to 1, so black gives 0 and white gives 1. Alpha is ignored, so the colour
// passed in should be an opaque one.
float Luminance(engine::Color c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }
// The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
// give 1, and black on white gives 1.05 / 0.05 = 21. The tests ask for 4.5, the WCAG level AA
// minimum for normal text.
float Contrast(engine::Color a, engine::Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// Compares with a small tolerance because the channels are floats, and leaves alpha out.
bool Same(engine::Color a, engine::Color b) {
  return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f;
}

class ColorModeScene : public testutil::SceneFixture {
 protected:
  // Reads the main camera at each call, so a later call sees the colour after a switch. It
  // dereferences the camera, so the scene must be launched first.
  static engine::Color Background() { return engine::Camera::main()->backgroundColor; }
  std::string Out() const { return out_.str(); }
  // Ends with the pause panel open, which is where the colour-mode button is tapped. It begins
  // with the launch, so lines that set prefs have to be put in front of it.
  static constexpr const char* kOpenPause = "launch\nsettle\ntap blocks\nsettle\ntap pause\nsettle\n";
};

TEST_F(ColorModeScene, AFreshInstallIsDarkAndTheButtonOffersTheUnlock) {
  ASSERT_EQ(Run(kOpenPause), 0) << Out();
  EXPECT_FALSE(GameData::LightColorMode());
  EXPECT_TRUE(Same(Background(), GameData::DarkColor));
  // The wait after "no" gives a countdown or a late switch time to show itself. The mode and the
  // dialogs are checked only after that.
  ASSERT_EQ(Run("tap colour-mode\nsettle\nexpect dialogs.0.kind == \"confirm\"\n"
                "expect dialogs.0.message == \"Watch a short video to unlock the light and dark colour modes?\"\n"
                "tap no\nsettle\nwait 8\nexpect dialogs == []\nexpect theme.light == false\n"), 0) << Out();
  // The default "absent" tells a key that was never written from one that holds an empty text or
  // another value.
  EXPECT_EQ(engine::PlayerPrefs::GetString("changeTheme", "absent"), "absent");
  EXPECT_TRUE(Same(Background(), GameData::DarkColor));
}

TEST_F(ColorModeScene, TheCountdownUnlocksAndFlipsAndThenEachTapFlipsAtOnce) {
  ASSERT_EQ(Run(kOpenPause), 0) << Out();
  // Two frames after "yes" the countdown is up and the mode has not changed yet. The wait then
  // outlasts it, and its end does two things at once: it unlocks the modes and makes the first
  // flip, without another tap.
  ASSERT_EQ(Run("tap colour-mode\nsettle\ntap yes\nframes 2\nexpect dialogs.0.kind == \"timer\"\n"
                "expect theme.light == false\nwait 8\nsettle\nexpect dialogs == []\nexpect theme.light == true\n"), 0)
      << Out();
  EXPECT_EQ(engine::PlayerPrefs::GetString("changeTheme", ""), "true");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("BackgroundColor", -1), 1);
  EXPECT_TRUE(Same(Background(), GameData::LightColor));
  // The pointer is kept across the switches below, while the colour is read again at each check.
  const engine::Text* score = ScoreManagerScript::Instance()->scoreText.Get();
  EXPECT_GE(Contrast(score->color, Background()), 4.5f) << "the score follows the switch at once";
  // The empty dialog list shows that the unlock is remembered: the same tap that asked a question
  // before now flips directly.
  ASSERT_EQ(Run("tap colour-mode\nsettle\nexpect dialogs == []\nexpect theme.light == false\n"), 0) << Out();
  EXPECT_TRUE(Same(Background(), GameData::DarkColor));
  EXPECT_GE(Contrast(score->color, Background()), 4.5f);
  ASSERT_EQ(Run("tap colour-mode\nsettle\nexpect theme.light == true\n"), 0) << Out();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("BackgroundColor", -1), 1);
}

TEST_F(ColorModeScene, ClosingTheCountdownLeavesTheModeLocked) {
  ASSERT_EQ(Run(kOpenPause), 0) << Out();
  // The countdown is closed after 30 frames. The wait that follows covers the time it would have
  // needed, so a reward that still arrived late would be caught. The last tap must bring the
  // question back, which proves the lock from the player's side.
  ASSERT_EQ(Run("tap colour-mode\nsettle\ntap yes\nframes 30\ntap timer-close\nsettle\nwait 8\n"
                "expect theme.light == false\ntap colour-mode\nsettle\nexpect dialogs.0.kind == \"confirm\"\n"), 0)
      << Out();
  // Accepts a missing key as well as any other value, since only "true" would mean an unlock.
  EXPECT_NE(engine::PlayerPrefs::GetString("changeTheme", "absent"), "true");
}

struct StoredMode {
  const char* name;
  const char* prefs;     // lines before launch
  bool lightAtStart;
  // The start replaces a value it does not know: a stored 5 is treated as dark and written back as
  // 0. A missing value also ends as 0.
  int storedAtStart;     // "BackgroundColor" after the start wrote it back
  bool unlocked;         // a tap flips (else it offers the unlock)
};

class StoredModeScene : public ColorModeScene, public ::testing::WithParamInterface<StoredMode> {};

TEST_P(StoredModeScene, TheStoredModeIsAppliedAtStartAndATapFlipsItOnlyWhenUnlocked) {
  const StoredMode& c = GetParam();
  ASSERT_EQ(Run(std::string(c.prefs) + kOpenPause), 0) << Out();
  EXPECT_EQ(GameData::LightColorMode(), c.lightAtStart);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("BackgroundColor", -1), c.storedAtStart);
  EXPECT_TRUE(Same(Background(), c.lightAtStart ? GameData::LightColor : GameData::DarkColor));
  ASSERT_EQ(Run("tap colour-mode\nsettle\n"), 0) << Out();
  // Unlocked, the tap turns the mode over. Locked, the tap only opens the question, and the mode
  // stays as it was at the start.
  EXPECT_EQ(GameData::LightColorMode(), c.unlocked ? !c.lightAtStart : c.lightAtStart);
  // Empties the gathered output so that a failure of the next script prints only its own lines.
  out_.str("");
  ASSERT_EQ(Run(c.unlocked ? "expect dialogs == []\n" : "expect dialogs.0.kind == \"confirm\"\n"), 0) << Out();
}

// The lock guards the switch and not the stored mode: "lightButLocked" starts light, yet its tap
// only makes the offer. The unlock value is read without regard to case, as "TRUE" works, but a
// word such as "yes" does not unlock.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredModeScene,
    ::testing::Values(
        StoredMode{"nothing", "", false, 0, false},
        StoredMode{"five", "prefs set BackgroundColor int 5\nprefs set changeTheme string true\n", false, 0, true},
        StoredMode{"light", "prefs set BackgroundColor int 1\nprefs set changeTheme string TRUE\n", true, 1, true},
        StoredMode{"unparsable", "prefs set changeTheme string yes\n", false, 0, false},
        StoredMode{"lightButLocked", "prefs set BackgroundColor int 1\n", true, 1, false}),
    [](const ::testing::TestParamInfo<StoredMode>& p) { return std::string(p.param.name); });

// The texts of the gameplay screen read on the background of each mode (white on white was the
// light mode's score).
class HudLegibility : public ColorModeScene, public ::testing::WithParamInterface<int> {};

TEST_P(HudLegibility, TheGameplayTextsReadOnTheBackground) {
  const int light = GetParam();
  // The mode is stored before the launch, so these texts get their colours at start and not
  // through a switch.
  ASSERT_EQ(Run("prefs set changeTheme string true\nprefs set BackgroundColor int " + std::to_string(light) +
                "\nlaunch\nsettle\ntap blocks\nsettle\n"), 0) << Out();
  auto* score = ScoreManagerScript::Instance();
  auto* hud = Vantile::GamePlayPanelScript::Instance();
  ASSERT_NE(score, nullptr);
  ASSERT_NE(hud, nullptr);
  const engine::Color background = Background();
  for (const auto& [what, text] : {std::pair{"score", score->scoreText.Get()}, std::pair{"high score", score->highScoreText.Get()},
                                   std::pair{"level", hud->_currentLevel.Get()}}) {
    ASSERT_NE(text, nullptr) << what;
    EXPECT_GE(Contrast(text->color, background), 4.5f) << what << " in " << (light ? "light" : "dark") << " mode";
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, HudLegibility, ::testing::Values(0, 1));

// The panels and dialogs in each mode: every text shown reads on the plate behind it, and the
// cards themselves follow the mode (light cards in light mode, dark ones in dark mode).
struct PanelCase {
  const char* name;
  const char* taps;  // after a game was opened
  const char* root;  // the object holding the screen's texts
};

class PanelLegibility : public ColorModeScene, public ::testing::WithParamInterface<std::tuple<PanelCase, int>> {
 protected:
  // The nearest picture behind `object` that is opaque enough to be its backdrop.
  static std::optional<engine::Color> Backdrop(const engine::GameObject& object) {
    // The walk begins at the parent, so a picture on the text's own object is not taken for its
    // backdrop. Icons are passed over because they are no plate to read on.
    for (const engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent())
      if (const auto* image = t->gameObject().GetComponent<engine::Image>(); image != nullptr && image->sprite &&
                                                                           image->sprite->shape != engine::SpriteShape::Icon) {
        // The colour on screen is the image's colour times the tint of its sprite, channel by
        // channel. Looking at one of the two alone would misjudge a white image with a dark
        // sprite.
        const engine::Color& tint = image->sprite->tint;
        const engine::Color c{image->color.r * tint.r, image->color.g * tint.g, image->color.b * tint.b,
                              image->color.a * tint.a};
        // The product decides: alphas of 0.9 and 0.8 give 0.72, so that picture is skipped and the
        // search goes on to the next parent.
        if (c.a > 0.8f) return c;
      }
    return std::nullopt;
  }
};

TEST_P(PanelLegibility, EveryTextReadsOnItsCard) {
  const auto& [panel, light] = GetParam();
  ASSERT_EQ(Run("prefs set changeTheme string true\nprefs set BackgroundColor int " + std::to_string(light) +
                "\nlaunch\nsettle\ntap blocks\nsettle\n" + panel.taps), 0) << Out();
  engine::GameObject* root = nullptr;
  // The name alone is not enough, as an object that is switched off can bear it too. If several
  // active ones match, the last one found is used.
  for (auto* object : engine::World::Current()->FindObjectsOfType<engine::RectTransform>(true))
    if (object->gameObject().name() == panel.root && object->gameObject().activeInHierarchy()) root = &object->gameObject();
  ASSERT_NE(root, nullptr) << panel.root;
  int checked = 0, lightCards = 0, cards = 0;
  for (engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
    if (text->text.empty()) continue;
    auto backdrop = Backdrop(text->gameObject());
    // Stops the test here, because the contrast below dereferences the backdrop.
    ASSERT_TRUE(backdrop) << text->text;
    ++checked;
    EXPECT_GE(Contrast(text->color, *backdrop), 4.5f) << '"' << text->text << "\" in " << panel.name;
  }
  for (engine::Image* image : root->GetComponentsInChildren<engine::Image>())
    if (image->gameObject().name() == "Card" || image->gameObject().name() == "Dialog") {
      ++cards;
      // Judges the card by its sprite's tint alone, with half luminance as the border between
      // light and dark.
      lightCards += Luminance(image->sprite->tint) > 0.5f ? 1 : 0;
    }
  // Guards against an empty pass: with no texts or no cards found, the loops above would check
  // nothing and still succeed.
  EXPECT_GT(checked, 0);
  EXPECT_GT(cards, 0);
  // All cards have to follow the mode together. Three cards in light mode must count 3, and in
  // dark mode 0.
  EXPECT_EQ(lightCards, light ? cards : 0);
}

// Three screens times two modes make six tests, with names such as "pauseDark" and "dialogLight".
INSTANTIATE_TEST_SUITE_P(
    Screens, PanelLegibility,
    ::testing::Combine(::testing::Values(PanelCase{"pause", "tap pause\nsettle\n", "PausePanel"},
                                         PanelCase{"dialog", "tap pause\nsettle\ntap restart\nsettle\n", "ModalDialog"},
                                         PanelCase{"skins", "tap skins\nsettle\n", "SkinSelectionPanel"}),
                       ::testing::Values(0, 1)),
    [](const auto& p) { return std::string(std::get<0>(p.param).name) + (std::get<1>(p.param) ? "Light" : "Dark"); });

}  // namespace
