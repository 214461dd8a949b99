// Skins in the real scene, driven by taps: the skin panel's start state, unlocking a skin for one
// watched ad (the local provider never loads one, so the 7-second countdown gives the reward),
// the stored lists with the legacy per-skin keys, and a selected skin's theme on the board cells,
// the placed blocks and the tray pieces of either board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/SceneFixture.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "game/base/GameData.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/SceneManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/ui/SkinSelectionPanel.h"
#include "game/ui/SkinSelectionView.h"

namespace {

using Vantile::GameData;
using Vantile::UI::SkinSelectionPanel;

// Text scripts tap through the game, and the tests then compare what the panel shows with what
// GameData and the stored preferences hold. Run gives 0 when a script and its `expect` lines
// succeed, so most steps check that first. The panel helpers dereference the current instance and
// therefore need a launched game. Dumps are written to `out_`, where events and sounds are
// counted. The parameterised tests add a walk over the board and tray, comparing every sprite
// found with the chosen theme.
class SkinsScene : public testutil::SceneFixture {
 protected:
  static SkinSelectionPanel& Panel() { return *SkinSelectionPanel::Instance(); }
  static bool Locked(int skin) { return Panel().Skin(skin)->IsLocked(); }
  std::string Out() const { return out_.str(); }
  // How often `needle` appears in the driver's dump of `key`.
  int CountInDump(const std::string& key, const std::string& needle) {
    // Output of earlier scripts is dropped first, or the search below could find an older dump.
    out_.str("");
    EXPECT_EQ(Run("dump\n"), 0);
    const std::string dump = out_.str();
    const auto at = dump.find("\"" + key + "\"");
    // The count ends at the first `]` after the key, so the list must not hold a nested array.
    // With a missing key `at` is npos, nothing is found from there and the result is 0.
    const auto end = dump.find(']', at);
    int n = 0;
    for (auto p = dump.find(needle, at); p != std::string::npos && p < end; p = dump.find(needle, p + 1)) ++n;
    return n;
  }
};

TEST_F(SkinsScene, AFreshInstallShowsSkinZeroSelectedAndEveryOtherSkinLocked) {
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\ntap skins\nsettle\n"), 0) << err_.str();
  ASSERT_TRUE(Panel().Active());
  ASSERT_GE(Panel().SkinCount(), 6);
  EXPECT_EQ(Panel().HighlightedSkin(), 0);
  EXPECT_FALSE(Locked(0));
  for (int skin = 1; skin < Panel().SkinCount(); ++skin) EXPECT_TRUE(Locked(skin)) << skin;
  // Nothing was stored before the launch, so the start itself must have written skin 0 into the
  // list.
  EXPECT_EQ(engine::PlayerPrefs::GetString("UnlockedSkinsNew", ""), "[0]");
}

TEST_F(SkinsScene, ALegacyKeyUnlocksItsSkinAtStartAndJoinsTheStoredList) {
  // The preferences go in before `launch`, because the legacy keys are taken over at the start.
  ASSERT_EQ(Run("prefs set 3lock string true\nprefs set 4lock string yes\nprefs set UnlockedSkinsNew string [2]\n"
                "launch\nsettle\ntap blocks\nsettle\ntap skins\nsettle\n"), 0) << err_.str();
  EXPECT_TRUE(GameData::HasSkinUnlocked(3));
  EXPECT_FALSE(GameData::HasSkinUnlocked(4)) << "\"yes\" is no boolean";
  // Order counts in this comparison: the stored 2 stays in front, 3 joins from its legacy key, and
  // 0 is added last.
  EXPECT_EQ(GameData::UnlockedSkins(), (std::vector<int>{2, 3, 0}));
  EXPECT_EQ(engine::PlayerPrefs::GetString("UnlockedSkinsNew", ""), "[2,3,0]");
  EXPECT_EQ(engine::PlayerPrefs::GetString("3lock", ""), "true") << "the legacy key stays";
  EXPECT_FALSE(Locked(2));
  EXPECT_FALSE(Locked(3));
  EXPECT_TRUE(Locked(4));
}

TEST_F(SkinsScene, AnsweringNoToTheUnlockOfferChangesNothing) {
  // The 8 seconds outlast the 7-second countdown, so one started in spite of the "no" would have
  // unlocked the skin by the time of the checks.
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\ntap skins\nsettle\ntap skin 2\nsettle\n"
                "expect dialogs.0.message == \"Watch a short video to unlock this skin?\"\ntap no\nsettle\nwait 8\n"
                "expect dialogs == []\nexpect theme.skin == 0\n"), 0) << Out();
  EXPECT_TRUE(Locked(2));
  EXPECT_FALSE(GameData::HasSkinUnlocked(2));
  EXPECT_EQ(Panel().HighlightedSkin(), 0);
}

TEST_F(SkinsScene, WaitingOutTheCountdownUnlocksAndSelectsTheSkinOnce) {
  // Just two frames follow the "yes", which leaves the countdown running while the timer dialog
  // and the loading icon are checked.
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\ntap skins\nsettle\ntap skin 4\nsettle\ntap yes\nframes 2\n"
                "expect dialogs.0.kind == \"timer\"\n"), 0) << Out();
  EXPECT_TRUE(Panel().LoadingIconShown());
  ASSERT_EQ(Run("wait 8\nsettle\nexpect theme.skin == 4\nexpect dialogs == []\n"), 0) << Out();
  EXPECT_FALSE(Locked(4));
  EXPECT_FALSE(Panel().LoadingIconShown());
  EXPECT_EQ(Panel().HighlightedSkin(), 4);
  EXPECT_EQ(GameData::SelectedSkin(), 4);
  EXPECT_EQ(engine::PlayerPrefs::GetString("UnlockedSkinsNew", ""), "[0,4]");
  // The quotes are part of the needle, so a longer event name that merely contains these words
  // does not count.
  EXPECT_EQ(CountInDump("events", "\"unlock_skin\""), 1);
  EXPECT_EQ(CountInDump("sounds", "\"lineClear\""), 1);
  // Tapping it again selects it at once, with no offer and no second celebration.
  ASSERT_EQ(Run("tap skin 0\nsettle\nexpect theme.skin == 0\ntap skin 4\nsettle\nexpect dialogs == []\n"
                "expect theme.skin == 4\n"), 0) << Out();
  // The list in the dump still holds the first unlock. A count of 1 therefore means nothing was
  // added, where a second unlock would give 2.
  EXPECT_EQ(CountInDump("events", "\"unlock_skin\""), 1);
}

TEST_F(SkinsScene, ClosingTheCountdownOnlyRemovesTheLoadingIcon) {
  // The timer is closed after 30 frames, well before its end. The wait of 8 seconds then shows
  // that no reward arrives late.
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\ntap skins\nsettle\ntap skin 1\nsettle\ntap yes\nframes 30\n"
                "tap timer-close\nsettle\nwait 8\nexpect theme.skin == 0\n"), 0) << Out();
  EXPECT_FALSE(Panel().LoadingIconShown());
  EXPECT_TRUE(Locked(1));
  EXPECT_FALSE(GameData::HasSkinUnlocked(1));
  EXPECT_EQ(CountInDump("events", "\"unlock_skin\""), 0);
}

TEST_F(SkinsScene, TheTrayCannotBeTouchedUnderThePanelAndComesBackWhenItCloses) {
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\ndebug clear\ndebug tray 0 #0\ntap skins\nsettle\n"), 0);
  // The script is meant to fail at its `expect`. Index 44 is cell (4, 4) on a board ten cells
  // wide, 4 * 10 + 4, and field 2 is its value. The same drag succeeds below once the panel is
  // closed, so the piece and its target are not what stops it here.
  EXPECT_NE(Run("drag 0 4 4\nsettle\nexpect board.cells.44.2 == 1\n"), 0) << "no pick-up under the panel";
  ASSERT_EQ(Run("tap skins-close\nsettle\nexpect panels.skins == false\ndrag 0 4 4\nsettle\n"
                "expect board.cells.44.2 == 1\n"), 0) << Out();
}

// The selected skin's theme of the board being played, on everything already on screen and on
// what comes later.
class SkinThemeScene : public SkinsScene, public ::testing::WithParamInterface<const char*> {
 protected:
  // Each board kind has its own theme list, so the same skin number leads to different sprites.
  // The grid kind is read at the call, which must come after the board has been chosen.
  static const Theme& ThemeOf(int skin) {
    auto* scene = SceneManagerScript::Instance();
    return GridManagerScript::IsHexGrid() ? scene->hexThemes.at(skin) : scene->squareThemes.at(skin);
  }
  static void ExpectThemeEverywhere(int skin) {
    const Theme& theme = ThemeOf(skin);
    auto* grid = GridManagerScript::Instance();
    int cells = 0, blocks = 0, pieceCells = 0;
    for (int y = 0; y < grid->GridHeight(); ++y)
      for (int x = 0; x < grid->GridWidth(); ++x) {
        // Places in the grid's rectangle without a cell give null and are passed over.
        if (CellScript* cell = grid->GetCellGridValue({x, y})) {
          ++cells;
          // Empty cells use sprite 0 of the theme, while blocks and tray pieces look theirs up by
          // their own `spriteIndex`.
          EXPECT_EQ(cell->cellSpriteRenderer->sprite, theme.themeSprites[0]) << x << "," << y;
          EXPECT_EQ(cell->defaultSprite, theme.themeSprites[0]) << x << "," << y;
        }
        if (Vantile::ShapeScript* block = grid->GetFittedShapeGridValue({x, y})) {
          ++blocks;
          EXPECT_EQ(block->SpriteRenderer()->sprite, theme.themeSprites.at(block->spriteIndex)) << x << "," << y;
        }
      }
    for (const auto& slot : ShapeManagerScript::Instance()->currentShapes)
      if (engine::GameObject* piece = slot.Get())
        for (Vantile::ShapeScript* cell : piece->GetComponentsInChildren<Vantile::ShapeScript>(true)) {
          ++pieceCells;
          EXPECT_EQ(cell->SpriteRenderer()->sprite, theme.themeSprites.at(cell->spriteIndex));
        }
    // The three counters keep the check from passing on an empty board or tray, where the loops
    // would compare nothing.
    EXPECT_GT(cells, 0);
    EXPECT_GT(blocks, 0);
    EXPECT_GT(pieceCells, 0);
  }
};

TEST_P(SkinThemeScene, ASelectedSkinDressesCellsBlocksAndTrayPiecesOfTheBoardInPlay) {
  const std::string board = GetParam();
  // The stored list unlocks skins 0 to 5 beforehand, so a tap selects without an offer. The debug
  // lines put blocks on the board and a piece in slot 0, giving each counter something to count.
  ASSERT_EQ(Run("prefs set UnlockedSkinsNew string [0,1,2,3,4,5]\nlaunch\nsettle\ntap " + board + "\nsettle\n"
                "debug clear\ndebug board 4 4 2 0\ndebug board 5 4 3 1\ndebug board 6 4 6 0\ndebug board 3 4 5 2\n"
                "debug tray 0 #0\n"), 0) << Out();
  // Each round has to replace the theme of the round before. Skin 1 comes last and is the one the
  // check after the drag expects.
  for (int skin : {3, 5, 1}) {
    ASSERT_EQ(Run("tap skins\nsettle\ntap skin " + std::to_string(skin) + "\nsettle\ntap skins-close\nsettle\n"), 0);
    EXPECT_EQ(GameData::SelectedSkin(), skin);
    ExpectThemeEverywhere(skin);
  }
  // A piece dropped and pieces dealt after the choice carry the skin too.
  ASSERT_EQ(Run("drag 0 4 6\nsettle\n"), 0) << Out();
  ExpectThemeEverywhere(1);
}

// The values serve as the button names in the `tap` command, so they must match the main screen.
INSTANTIATE_TEST_SUITE_P(Boards, SkinThemeScene, ::testing::Values("blocks", "hex"));

}  // namespace
