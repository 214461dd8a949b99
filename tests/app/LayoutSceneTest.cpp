// The board layout on phones and tablets of every shape, with and without the system's safe
// areas, in the real scene: the header keeps inside the safe area, the board fills its band
// without leaving the screen, the tray and the rotate buttons sit between it and the banner's
// strip, and nothing overlaps. A screen that changes size while a game runs is laid out again.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "game/board/Banner.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/LayoutManager.h"
#include "game/input/Tutorial.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/scene/BannerAreaSetup.h"
#include "game/scene/ControlRegistry.h"

namespace {

// Starts the real game once per screen shape and board, then compares the pixel rectangles of its
// parts. Each LayoutCase goes into the driver options through Configure. Play then brings up a
// game with turnable pieces, and ExpectLaidOut collects the rectangles of board, header, tray
// plates, buttons and banner strip and checks them against each other. World objects pass through
// the camera first, so they share one pixel space with the interface, with y growing upwards. The
// leaderboard and tutorial tests start the game with scripts of their own and make their own
// measurements.
struct LayoutCase {
  const char* name;
  // All but dpi are pixels. The safe insets are part of the height: 1920 with 260 and 140 leaves
  // 1520 usable.
  int width, height, dpi, safeTop, safeBottom;
  const char* mode;
};

// gtest finds this by argument-dependent lookup and prints the case with it when a test fails.
std::ostream& operator<<(std::ostream& os, const LayoutCase& c) { return os << c.name << "_" << c.mode; }

std::string Show(const engine::Rect& r) {
  std::ostringstream os;
  os << "[" << r.xMin() << ".." << r.xMax() << " x " << r.yMin() << ".." << r.yMax() << "]";
  return os.str();
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: 0..10 and
// 10..20 are apart.
bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The screen rectangle of world bounds.
engine::Rect OnScreen(const engine::Camera& camera, const engine::Bounds& b) {
  // Two opposite corners are enough as long as the camera is not rotated; depth is dropped.
  const engine::Vec3 low = camera.WorldToScreenPoint(b.min());
  const engine::Vec3 high = camera.WorldToScreenPoint(b.max());
  return engine::Rect::MinMax(low.x, low.y, high.x, high.y);
}

// The list must not be empty, since its first rectangle seeds the result. Starting from a zero
// rectangle instead would stretch every union to the screen's origin.
engine::Rect Union(const std::vector<engine::Rect>& rects) {
  engine::Rect u = rects.front();
  for (const engine::Rect& r : rects)
    u = engine::Rect::MinMax(std::min(u.xMin(), r.xMin()), std::min(u.yMin(), r.yMin()), std::max(u.xMax(), r.xMax()),
                             std::max(u.yMax(), r.yMax()));
  return u;
}

class LayoutScene : public testutil::SceneFixture, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  void Configure(driver::DriverOptions& options) override {
    const LayoutCase& c = GetParam();
    options.screenWidth = c.width;
    options.screenHeight = c.height;
    options.dpi = c.dpi;
    options.safeAreaTop = c.safeTop;
    options.safeAreaBottom = c.safeBottom;
  }

  // Every check of one laid-out screen; `what` names the screen in the messages.
  void ExpectLaidOut(const std::string& what) {
    SCOPED_TRACE(what);
    engine::World& world = runner_->world();
    // Size and safe area are read from the live screen, not from the test case, so the same checks
    // hold after a resize.
    const auto& screen = world.GetSystem<engine::Screen>();
    const auto w = static_cast<float>(screen.width());
    const auto h = static_cast<float>(screen.height());
    const engine::Rect safe = screen.safeArea();
    engine::Camera* camera = engine::Camera::main(world);
    auto* layout = Vantile::Managers::LayoutManager::Instance();
    auto* grid = GridManagerScript::Instance();
    auto* tray = ShapeManagerScript::Instance();
    // A failed assertion returns from this method before any of the pointers is used.
    ASSERT_TRUE(camera != nullptr && layout != nullptr && grid != nullptr && tray != nullptr);

    // The bands fill the screen's height exactly.
    const auto b = layout->CurrentBands();
    // The bands have a unit of their own, not pixels, and the safe insets count towards the total.
    EXPECT_NEAR(b.safeTop + b.header + b.headerOffset + b.grid + b.buttons + b.grabZone + b.bannerOffset + b.banner +
                    b.safeBottom,
                b.screen, 1e-3f);
    EXPECT_NEAR(b.grid, 4 * b.buttons, 1e-3f);  // 10 : 2.5 : 2.5
    EXPECT_NEAR(b.buttons, b.grabZone, 1e-3f);
    // A band's share of b.screen times the pixel height gives pixels. With y upwards, the top
    // inset is the height less the safe area's top edge: 2400 - 2290 = 110 on the "tall" screen.
    EXPECT_NEAR(b.safeTop / b.screen * h, h - safe.yMax(), 0.5f);
    EXPECT_NEAR(b.safeBottom / b.screen * h, safe.yMin(), 0.5f);

    // Grid positions without a cell give null and are skipped, so there can be fewer than 100
    // rectangles.
    std::vector<engine::Rect> cells;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        if (CellScript* cell = grid->GetCellGridValue({x, y}))
          if (auto* r = cell->gameObject().GetComponent<engine::SpriteRenderer>()) cells.push_back(OnScreen(*camera, r->bounds()));
    // Union needs at least one rectangle.
    ASSERT_FALSE(cells.empty());
    const engine::Rect board = Union(cells);
    const engine::Rect header = layout->headerPanel.Get()->screenRect();
    const engine::Rect banner = Vantile::Scene::BannerAreaSetup::BannerArea(world);
    std::vector<engine::Rect> plates;
    for (const auto& zone : tray->grabZoneRenderers) plates.push_back(OnScreen(*camera, zone->bounds()));
    // A slot's name may stand for several controls, and those hidden at the moment take up no
    // room, so only active ones count.
    std::vector<engine::Rect> rotate;
    for (int slot = 0; slot < 3; ++slot)
      for (engine::RectTransform* rt : Vantile::Scene::ControlRegistry::Controls("rotate " + std::to_string(slot)))
        if (rt->gameObject().activeInHierarchy()) rotate.push_back(rt->screenRect());
    // Play fills every slot with a turnable piece and switches rotation on, so buttons must show.
    // Without this check an empty list would let the button loop below pass untested.
    EXPECT_FALSE(rotate.empty()) << "the rotatable pieces show their buttons";

    // On the screen, and the header inside the safe area.
    for (const engine::Rect& r : std::vector<engine::Rect>{board, header, Union(plates)}) {
      // Half a pixel of slack absorbs rounding in the float projection, here and in the edge
      // checks below.
      EXPECT_GE(r.xMin(), -0.5f) << Show(r);
      EXPECT_LE(r.xMax(), w + 0.5f) << Show(r);
      EXPECT_GE(r.yMin(), -0.5f) << Show(r);
      EXPECT_LE(r.yMax(), h + 0.5f) << Show(r);
    }
    EXPECT_LE(header.yMax(), safe.yMax() + 0.5f) << "header " << Show(header) << " safe top " << safe.yMax();
    // The board under the header, over the tray; the tray over the banner's strip.
    EXPECT_LE(board.yMax(), header.yMin() + 0.5f) << "board " << Show(board) << " header " << Show(header);
    for (const engine::Rect& plate : plates) {
      EXPECT_FALSE(Overlaps(plate, board)) << "plate " << Show(plate) << " board " << Show(board);
      // With y growing upwards, the plate's lower edge has to reach at least the strip's upper
      // edge.
      EXPECT_GE(plate.yMin(), banner.yMax() - 0.5f) << "plate " << Show(plate) << " banner " << Show(banner);
    }
    for (const engine::Rect& button : rotate) {
      EXPECT_FALSE(Overlaps(button, board)) << "rotate " << Show(button) << " board " << Show(board);
      EXPECT_FALSE(Overlaps(button, banner)) << "rotate " << Show(button) << " banner " << Show(banner);
      // Each button is held against the plates of all slots, not just its own, because a wide
      // button could reach into its neighbour's plate.
      for (const engine::Rect& plate : plates) EXPECT_FALSE(Overlaps(button, plate)) << "rotate " << Show(button) << " plate " << Show(plate);
      EXPECT_GE(button.xMin(), 0.0f);
      EXPECT_LE(button.xMax(), w);
    }
    for (const char* control : {"pause", "leaderboard", "rotation-toggle"})
      for (engine::RectTransform* rt : Vantile::Scene::ControlRegistry::Controls(control))
        if (rt->gameObject().activeInHierarchy()) {
          const engine::Rect r = rt->screenRect();
          EXPECT_FALSE(Overlaps(r, board)) << control << " " << Show(r) << " board " << Show(board);
          // Only the top inset matters for these controls, as they are already required to keep
          // clear of the board.
          EXPECT_LE(r.yMax(), safe.yMax() + 0.5f) << control << " " << Show(r);
          EXPECT_GE(r.xMin(), 0.0f) << control << " " << Show(r);
          EXPECT_LE(r.xMax(), w) << control << " " << Show(r);
        }
    // The board fills its band: as tall as the band, or as wide as the screen allows.
    const float bandPixels = b.grid / b.screen * h;
    // Either side may be the limiting one, so reaching 90% of one is enough. On a 1080 pixel wide
    // screen a board 972 pixels wide passes, however much taller its band is.
    EXPECT_TRUE(board.height >= 0.9f * bandPixels || board.width >= 0.9f * w)
        << "board " << Show(board) << " band " << bandPixels << " px";
  }

  // Leaves a running game with the same turnable shape in all three slots. Shape names differ
  // between the boards, hence the choice by mode. Rotation starts off, so a single tap on the
  // toggle turns it on and brings up the rotate buttons that ExpectLaidOut asks for.
  void Play() {
    const std::string mode = GetParam().mode;
    const std::string rotatable = mode == "hex" ? "Bend1" : "CornerLarge";
    std::string script = "launch\nsettle\ntap " + mode + "\nsettle\n";
    for (int slot = 0; slot < 3; ++slot) script += "debug tray " + std::to_string(slot) + " " + rotatable + "\n";
    script += "tap rotation-toggle\nsettle\n";
    ASSERT_EQ(Run(script), 0) << err_.str();
  }
};

TEST_P(LayoutScene, EveryPartHasItsPlaceOnTheScreen) {
  Play();
  ExpectLaidOut("as launched");
}

// A window made wider or turned while a game runs: the same rules hold for the new shape.
TEST_P(LayoutScene, AScreenThatChangesShapeIsLaidOutAgain) {
  Play();
  auto& screen = runner_->world().GetSystem<engine::Screen>();
  const int w = screen.width(), h = screen.height();
  // From 1080x1920 this gives 1440x1920, then 1080x2700, then the starting size again. Multiplying
  // before dividing keeps the integer arithmetic from losing the fraction.
  for (auto [nw, nh] : {std::pair{h * 3 / 4, h}, std::pair{w, w * 25 / 10}, std::pair{w, h}}) {
    screen.SetSize(nw, nh);
    // Frames run between the resize and the checks to let the scene react to the new size.
    runner_->RunFrames(2);
    ExpectLaidOut(std::to_string(nw) + "x" + std::to_string(nh));
  }
  // A few real moves show that pieces can still be picked up and dropped after the resizes.
  ASSERT_EQ(Run("bot 3\nexpect errors == []\n"), 0) << err_.str();
}

// The leaderboard's rows read at 12 sp or more on every screen (sp: pixels times 160 over the dpi).
TEST_P(LayoutScene, LeaderboardRowsAreAtLeast12Sp) {
  const LayoutCase& c = GetParam();
  // Both tutorials are marked as played before launch, so the tap on the board's button leads to
  // an ordinary game.
  ASSERT_EQ(Run(std::string("prefs set PlayedTutorial int 1\nprefs set PlayedHexTutorial int 1\nlaunch\nsettle\ntap ") +
                c.mode + "\nsettle\ntap leaderboard\nsettle\n"),
            0)
      << err_.str();
  int rows = 0;
  for (engine::Text* text : runner_->world().FindObjectsOfType<engine::Text>()) {
    const std::string& name = text->gameObject().name();
    // The labels are recognised by object name, and the check for a "Card" parent drops texts
    // elsewhere that share a name.
    if (name != "Rank" && name != "Score" && name != "Level" && name != "Date") continue;
    const auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
    // The parent is tested for null here because the next line dereferences it.
    if (rect == nullptr || text->gameObject().transform().parent() == nullptr) continue;
    if (text->transform().parent()->gameObject().name() != "Card") continue;
    ++rows;
    // Font size in canvas units times the vertical screen scale gives pixels. 12 sp is then 24
    // pixels at 320 dpi, 31.5 at 420 and 42 at 560.
    const float sp = text->fontSize * rect->screenScale().y * 160.0f / static_cast<float>(c.dpi);
    EXPECT_GE(sp, 12.0f) << name << " at " << text->fontSize << " canvas units";
  }
  // Counts labels, not whole rows. If the objects were renamed the loop would match nothing, and
  // this is what would fail.
  EXPECT_GT(rows, 0) << "the leaderboard's rows were found";
}

// At every step of the tutorial the banner's place (where it shows with the entry, and again with
// the hand after a missed drop) lies under the header, so the score and the revives stay in view,
// and above the cells the step's piece goes to.
TEST_P(LayoutScene, TheTutorialBannerKeepsOffTheHeaderAndItsStepsCells) {
  const std::string mode = GetParam().mode;
  // Cleared before Run, so that the game opens with its tutorial rather than past it.
  playedTutorials_ = false;
  ASSERT_EQ(Run("launch\nsettle\ntap " + mode + "\nframes 2\n"), 0) << err_.str();
  engine::World& world = runner_->world();
  auto* tutorial = Vantile::Tutorial::Instance();
  auto* layout = Vantile::Managers::LayoutManager::Instance();
  auto* grid = GridManagerScript::Instance();
  Vantile::Banner* banner = Vantile::Banner::Live();
  engine::Camera* camera = engine::Camera::main(world);
  ASSERT_TRUE(tutorial != nullptr && layout != nullptr && grid != nullptr && banner != nullptr && camera != nullptr);
  const auto& script = mode == "hex" ? tutorial->_hexTutorials : tutorial->_blocksTutorials;
  ASSERT_FALSE(script.empty());
  int steps = 0;
  // Entry and step are read afresh each round, since the drop at the end of a round moves the
  // tutorial on. One entry can hold several shapes.
  while (tutorial->PlayingTutorial()) {
    const auto entry = static_cast<size_t>(tutorial->TutorialIndex());
    const auto step = static_cast<size_t>(tutorial->CurrentShapeEntryIndex());
    // Both indexes are checked before they are used on the script's lists.
    ASSERT_LT(entry, script.size());
    ASSERT_LT(step, script[entry].Shapes.size());
    const Vantile::TutorialShapeEntry& shape = script[entry].Shapes[step];
    SCOPED_TRACE("entry " + std::to_string(entry) + " step " + std::to_string(step));
    // Measured at every step, because the banner's place may change with the cells it has to keep
    // clear of.
    const engine::Rect plate = banner->ScreenRect();
    const engine::Rect header = layout->headerPanel.Get()->screenRect();
    EXPECT_LE(plate.yMax(), header.yMin() + 0.5f) << "banner " << Show(plate) << " header " << Show(header);
    for (const Vantile::Vector2Int& c : shape.HintCells) {
      const CellScript* cell = grid->GetCellGridValue(c);
      ASSERT_TRUE(cell != nullptr && cell->cellSpriteRenderer.Get() != nullptr);
      const engine::Rect r = OnScreen(*camera, cell->cellSpriteRenderer.Get()->bounds());
      // The banner's lower edge must be at or above the top of every hinted cell, so it may not
      // sit beside or below them.
      EXPECT_GE(plate.yMin(), r.yMax() - 0.5f) << "banner " << Show(plate) << " cell " << Show(r);
    }
    ++steps;
    // Plays the move the step asks for, from its tray slot to its target cell, which is what ends
    // the step.
    ASSERT_EQ(Run("drag " + std::to_string(shape.ShapeIndex) + " " + std::to_string(shape.ShapeTargetCell.x) + " " +
                  std::to_string(shape.ShapeTargetCell.y) + "\nsettle\nframes 2\n"),
              0)
        << err_.str();
    // Stops the loop if a drop is not accepted and the tutorial stays on the same step.
    ASSERT_LT(steps, 20) << "the tutorial moves on with each placement";
  }
  // Every entry has at least one step, so fewer steps than entries means the tutorial ended early
  // or never began.
  EXPECT_GE(steps, static_cast<int>(script.size()));
  ASSERT_EQ(Run("expect errors == []\n"), 0) << err_.str();
}

// A name may appear twice as long as the mode differs, since the two are joined into the test's
// name.
const LayoutCase kCases[] = {
    {"phone720", 720, 1280, 320, 0, 0, "blocks"},     {"phone720", 720, 1280, 320, 0, 0, "hex"},
    {"phone1080", 1080, 1920, 420, 0, 0, "blocks"},   {"phone1080", 1080, 1920, 420, 0, 0, "hex"},
    {"tall", 1080, 2400, 420, 110, 60, "blocks"},     {"tall", 1080, 2400, 420, 110, 60, "hex"},
    {"large", 1440, 3200, 560, 140, 80, "blocks"},    {"large", 1440, 3200, 560, 140, 80, "hex"},
    {"tablet", 1536, 2048, 320, 0, 0, "blocks"},      {"tablet", 1536, 2048, 320, 0, 0, "hex"},
    {"deepNotch", 1080, 1920, 420, 260, 140, "blocks"},
};

// gtest needs unique names made of letters, digits and underscores, such as phone720_hex, so new
// case names must keep to those characters.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutScene, ::testing::ValuesIn(kCases), [](const auto& param) {
  return std::string(param.param.name) + "_" + param.param.mode;
});

}  // namespace
