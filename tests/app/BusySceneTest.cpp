// What each part of the real scene says of itself while it plays something out (IBusy), and a
// watch over every scenario script that no tween which ends by itself plays while every part says
// it rests (a part that forgets what it runs lets the driver's settle end too early) and that the
// probe's parts are every part of the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/System.h"
#include "engine/TweenManager.h"
#include "engine/World.h"
#include "game/base/IBusy.h"
#include "game/board/Banner.h"
#include "game/input/NoMovesBanner.h"
#include "game/input/ShapeDragController.h"
#include "game/input/Tutorial.h"
#include "game/persistence/MainThreadDispatcher.h"
#include "game/probe/BusyParts.h"
#include "game/probe/GameProbe.h"
#include "game/ui/DialogManager.h"
#include "game/ui/FadeOutIn.h"
#include "game/ui/GamePlayPanelScript.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/LoadingSpinner.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ModalDialog.h"
#include "game/ui/NoMoreMovesPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/ScorePanel.h"

namespace {

using Vantile::Busy;
using Vantile::IBusy;

// Turns an answer into a word for failure messages. A value outside the four enumerators leaves
// the switch and reads as "?".
const char* Name(Busy b) {
  switch (b) {
    case Busy::Resting: return "Resting";
    case Busy::Moving: return "Moving";
    case Busy::AwaitingPlayer: return "AwaitingPlayer";
    case Busy::Working: return "Working";
  }
  return "?";
}

// The strongest answer of the scene's parts now.
Busy Strongest(engine::World& world) {
  Busy strongest = Busy::Resting;
  // Resting is the neutral start of this fold: any other answer replaces it, and a scene without
  // parts counts as Resting.
  for (const IBusy* part : world.FindObjectsOfType<IBusy>(true)) strongest = Vantile::Stronger(strongest, part->BusyNow());
  return strongest;
}

TEST(Busy, TheStrongestAnswerDecidesWhetherTheGameRests) {
  struct Case {
    Busy a, b, strongest;
    bool atRest;
  };
  // Together the rows give the order Resting, Moving, AwaitingPlayer, Working, from weakest to
  // strongest. Rest does not follow that order: Resting and AwaitingPlayer are at rest, Moving and
  // Working are not. So a move that plays on under an open end panel does not hold the game up,
  // while a dialog still fading in does.
  const Case cases[] = {
      {Busy::Resting, Busy::Resting, Busy::Resting, true},
      {Busy::Resting, Busy::Moving, Busy::Moving, false},
      {Busy::Moving, Busy::AwaitingPlayer, Busy::AwaitingPlayer, true},  // the end panel over a move
      {Busy::AwaitingPlayer, Busy::Working, Busy::Working, false},       // a dialog fading in
      {Busy::Working, Busy::Moving, Busy::Working, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Vantile::Stronger(c.a, c.b), c.strongest) << Name(c.a) << " " << Name(c.b);
    // The swapped order must give the same result, because the answers of the parts are folded in
    // whatever order the scene lists them.
    EXPECT_EQ(Vantile::Stronger(c.b, c.a), c.strongest) << Name(c.a) << " " << Name(c.b);
    EXPECT_EQ(Vantile::AtRest(c.strongest), c.atRest) << Name(c.strongest);
  }
}

// ----- each part's answer ---------------------------------------------------------------------

struct PartCase {
  const char* name;
  // Appended straight to "launch\nsettle\n" to form one script, so it is either empty or whole
  // lines that end in a newline.
  const char* setUp;                       // played after the launch and the first settle
  std::function<void()> start;             // what sets the part going
  // A function and not a pointer, because the cases are built before any scene is launched and the
  // instances can only be looked up inside the test. It may return null as long as the start has
  // not made or shown the part yet.
  std::function<const IBusy*()> part;      // the part asked
  Busy during;                             // its answer right after the start
  Busy afterSettle;                        // its answer once the game rests
  // Defaults to false so that a case names it only when it needs the tutorials. The test hands its
  // opposite to the fixture's playedTutorials_.
  bool firstPlay = false;                  // a fresh install that meets the tutorials
};
// GoogleTest finds this overload by the type of its argument and prints the case by name. Without
// it a failure would show the raw bytes of the struct.
void PrintTo(const PartCase& c, std::ostream* os) { *os << c.name; }

class BusyPart : public testutil::SceneFixture, public ::testing::WithParamInterface<PartCase> {};

// Follows one part through three moments: at rest before the start, busy right after it, and at
// its final answer once the game has settled. At the last two the probe's idle answer is checked
// beside the part's own, so a part that reports correctly but is not heard by the probe fails as
// well.
TEST_P(BusyPart, SaysWhatItRunsAndTheSettleWaitsForIt) {
  const PartCase& c = GetParam();
  // Set ahead of the Run below, since that script holds the launch.
  playedTutorials_ = !c.firstPlay;
  ASSERT_EQ(Run(std::string("launch\nsettle\n") + c.setUp), 0) << err_.str();
  // A dialog is made when it is first asked for.
  const IBusy* part = c.part();
  // A part that does not exist yet has no earlier answer to check, so only the later steps apply
  // to it.
  if (part != nullptr) {
    EXPECT_EQ(part->BusyNow(), Busy::Resting) << "before it starts";
  }
  c.start();
  // Asked again only when the first lookup gave null. In the other cases the object checked before
  // the start is the one followed to the end.
  if (part == nullptr) part = c.part();
  ASSERT_NE(part, nullptr);
  // No frame runs between the start and this line, so the part must report its work at once and
  // not from the next frame on. One side is a std::string so that the texts are compared and not
  // two char pointers.
  EXPECT_EQ(Name(part->BusyNow()), std::string(Name(c.during)));
  // Reads as an implication: if the part is Moving or Working, the probe must not call the game
  // idle. AwaitingPlayer is exempt because it counts as rest.
  EXPECT_FALSE(Vantile::Probe::GameProbe::IsIdle(runner_->world()) && c.during != Busy::AwaitingPlayer)
      << "the game cannot rest while the part says it is busy";
  // Goes on in the scene already launched, so the part pointer taken above stays in use after it.
  ASSERT_EQ(Run("settle 20\n"), 0) << err_.str();
  EXPECT_EQ(Name(part->BusyNow()), std::string(Name(c.afterSettle)));
  // Holds for both kinds of ending, a part back at Resting and a panel left open that answers
  // AwaitingPlayer.
  EXPECT_TRUE(Vantile::Probe::GameProbe::IsIdle(runner_->world()));
}

const char* const kInGame = "tap blocks\nsettle\n";

// The lambdas capture nothing and look their instances up when the test calls them. Panels that
// need a decision end at AwaitingPlayer, while the pause panel ends at Resting although nothing
// closes it here. The queued job is an empty function, so its Working answer comes from waiting in
// the queue and not from what the job does.
INSTANTIATE_TEST_SUITE_P(
    Scene, BusyPart,
    ::testing::Values(
        PartCase{"pause_panel_fading_in", kInGame, [] { Vantile::UI::PausePanel::Instance()->Show(); },
                 [] { return static_cast<const IBusy*>(Vantile::UI::PausePanel::Instance()); }, Busy::Working,
                 Busy::Resting},
        PartCase{"score_panel", kInGame, [] { Vantile::UI::ScorePanel::Instance()->Show(); },
                 [] { return static_cast<const IBusy*>(Vantile::UI::ScorePanel::Instance()); }, Busy::Working,
                 Busy::AwaitingPlayer},
        PartCase{"revive_offer", kInGame, [] { Vantile::UI::NoMoreMovesPanel::Instance()->Show(); },
                 [] { return static_cast<const IBusy*>(Vantile::UI::NoMoreMovesPanel::Instance()); }, Busy::Working,
                 Busy::AwaitingPlayer},
        PartCase{"rating_prompt", kInGame, [] { Vantile::UI::RateUsPanel::Instance()->Show(); },
                 [] { return static_cast<const IBusy*>(Vantile::UI::RateUsPanel::Instance()); }, Busy::Working,
                 Busy::AwaitingPlayer},
        PartCase{"main_screen_toast", "", [] { Vantile::UI::MainScreen::Instance()->ShowNotificationTestToast(); },
                 [] { return static_cast<const IBusy*>(Vantile::UI::MainScreen::Instance()); }, Busy::Moving,
                 Busy::Resting},
        PartCase{"confirmation_dialog", kInGame,
                 [] { Vantile::UI::DialogManager::Instance()->ShowConfirmationDialog("Sure?", {}, {}); },
                 []() -> const IBusy* {
                   // The manager can hold dialogs that are not on screen, so the one being shown
                   // is searched for. Before the start none is shown and the search ends in null,
                   // which the test accepts once.
                   for (const auto* dialog : Vantile::UI::DialogManager::Instance()->Dialogs())
                     if (dialog->IsShown()) return dialog;
                   return nullptr;
                 },
                 Busy::Working, Busy::AwaitingPlayer},
        PartCase{"cover", kInGame, [] { Vantile::FadeOutIn::Instance()->StartFadeOutIn(); },
                 [] { return static_cast<const IBusy*>(Vantile::FadeOutIn::Instance()); }, Busy::Working,
                 Busy::Resting},
        PartCase{"job_queued", kInGame, [] { Vantile::MainThreadDispatcher::AddJob([] {}); },
                 [] { return static_cast<const IBusy*>(Vantile::MainThreadDispatcher::Dispatcher()); },
                 Busy::Working, Busy::Resting},
        PartCase{"banner", kInGame,
                 [] { Vantile::Banner::Live()->Show("Title", "Message", {}, 1.0f); },
                 [] { return static_cast<const IBusy*>(Vantile::Banner::Live()); }, Busy::Moving, Busy::Resting},
        PartCase{"no_moves_banner", kInGame, [] { Vantile::NoMovesBanner::Instance()->Show({}); },
                 [] { return static_cast<const IBusy*>(Vantile::NoMovesBanner::Instance()); }, Busy::Moving,
                 Busy::Resting},
        PartCase{"progress_bar_filling", kInGame,
                 [] { Vantile::GamePlayPanelScript::Instance()->SetLevelProgress(0.6f, false, false); },
                 [] { return static_cast<const IBusy*>(Vantile::GamePlayPanelScript::Instance()); }, Busy::Moving,
                 Busy::Resting},
        PartCase{"tutorial_restart", "tap blocks\nsettle\n", [] { Vantile::Tutorial::Instance()->RestartTutorial(); },
                 [] { return static_cast<const IBusy*>(Vantile::Tutorial::Instance()); }, Busy::Moving,
                 Busy::Resting, true}),
    [](const ::testing::TestParamInfo<PartCase>& c) { return std::string(c.param.name); });

using BusyScene = testutil::SceneFixture;

// These parts stay busy until they are told to stop, so the test plays a fixed number of frames
// between start and stop. A settle would have nothing to wait for that ends by itself.
TEST_F(BusyScene, TheSpinnerTheLoadingCoverAndTheInputLockWorkUntilTheyEnd) {
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\n"), 0) << err_.str();
  struct Case {
    const char* name;
    const IBusy* part;
    std::function<void()> start, stop;
    Busy during;
  };
  auto* spinner = Vantile::Util::LoadingSpinner::Instance();
  auto* loading = Vantile::UI::LoadingPanel::Instance();
  auto* drag = Vantile::ShapeDragController::Instance();
  ASSERT_NE(spinner, nullptr);
  ASSERT_NE(loading, nullptr);
  ASSERT_NE(drag, nullptr);
  const Case cases[] = {
      {"spinner", spinner, [spinner] { spinner->ShowSpinner(); }, [spinner] { spinner->HideSpinner(); },
       Busy::Working},
      {"loading_cover", loading, [loading] { loading->Show(); }, [loading] { loading->Hide(); }, Busy::Working},
      {"input_lock", drag, [drag] { drag->Lock(); }, [drag] { drag->Unlock(); }, Busy::Moving},
  };
  // The cases share one scene and run in turn. Each must be back at Resting before the next
  // begins, or a part left busy would make the next case's idle check pass for the wrong reason.
  for (const Case& c : cases) {
    EXPECT_EQ(c.part->BusyNow(), Busy::Resting) << c.name;
    c.start();
    // Frames pass before the answer is read, which shows that the state lasts and is not just a
    // mark left by the call.
    runner_->RunFrames(2);
    EXPECT_EQ(Name(c.part->BusyNow()), std::string(Name(c.during))) << c.name;
    EXPECT_FALSE(Vantile::Probe::GameProbe::IsIdle(runner_->world())) << c.name;
    c.stop();
    runner_->RunFrames(2);
    EXPECT_EQ(c.part->BusyNow(), Busy::Resting) << c.name;
  }
}

// ----- the watch over the scenario scripts ----------------------------------------------------

// Each frame, after the tweens moved: the probe's parts give the answer that asking every
// component gives, and a tween that ends by itself while every part says it rests belongs to no
// part that answers for it.
class RestWatch : public engine::System {
 public:
  // Compares two independent answers in each frame: the probe's own list of parts and a fresh
  // search through the scene. A difference means the list lacks a part that matters at this
  // moment. The frame is noted and the script plays on, so one run gathers every such frame.
  void OnTweens(engine::World& world) override {
    const Busy strongest = Strongest(world);
    if (parts->Strongest(world) != strongest) missed.push_back(world.time().frameCount);
    // Only Resting is checked, not AwaitingPlayer, although both count as rest. A tween that loops
    // without end does not count either, as no settle could wait for it.
    if (strongest == Busy::Resting && world.GetSystem<engine::TweenManager>().AnyEndingByItself())
      unowned.push_back(world.time().frameCount);
  }
  // Dereferenced in OnTweens without a check, so it must be set before the first frame is played
  // with the watch in the world.
  Vantile::Probe::BusyParts* parts = nullptr;  // made before the watch
  std::vector<int64_t> unowned, missed;        // frames
};

std::filesystem::path ScenarioFolder() {
  return std::filesystem::path(VANTILE_SOURCE_ASSETS).parent_path() / "tests" / "scenarios";
}

// Leaves the text untouched and returns false if the file cannot be opened. An empty file is a
// success with an empty text.
bool ReadText(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

// The scripts played in one process (those with a relaunch play theirs in several).
std::vector<std::string> OneProcessScenarios() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(ScenarioFolder())) {
    std::string text;
    if (entry.path().extension() != ".vts" || !ReadText(entry.path(), text)) continue;
    // The newline in the search text ties the match to the start of a line, so the words in the
    // middle of a line do not exclude a script.
    if (text.find("\n# relaunch") != std::string::npos) continue;
    // The stem serves twice: as the name of the test, where GoogleTest takes only letters, digits
    // and underscores, and as the file name that the test opens again.
    names.push_back(entry.path().stem().string());
  }
  // A directory is listed in no defined order, so sorting keeps the order of the tests the same
  // from one machine to the next.
  std::sort(names.begin(), names.end());
  return names;
}

class ScenarioRest : public testutil::SceneFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  // The language is an option of the driver and not a command of the script, so it is read from
  // the script's text beforehand. A script without the line, or one that cannot be read, gets
  // "en".
  void Configure(driver::DriverOptions& options) override {
    std::string text;
    ReadText(ScenarioFolder() / (GetParam() + ".vts"), text);
    const std::string key = "# language: ";
    const size_t at = text.find(key);
    // For a text that opens with "# language: de" and a newline, at is 0, the key is 12 long and
    // the newline stands at 14, so 14 - 0 - 12 = 2 characters from position 12 give "de". If no
    // newline follows, the length becomes huge and substr cuts it at the end of the text.
    options.language = at == std::string::npos ? "en" : text.substr(at + key.size(), text.find('\n', at) - at - key.size());
  }
};

TEST_P(ScenarioRest, NoTweenThatEndsByItselfPlaysWhileEveryPartRests) {
  // A script plays as the first of its process, as vantile-sim plays it (and as CTest runs each
  // test): the services' process-wide start-up shows in several scripts' expectations.
  static int played = 0;
  // The first test sees 0 and plays, later ones in the same process see 1 or more and skip.
  // Running the whole program at once therefore watches a single script, and full cover needs one
  // process per test.
  if (played++ > 0) GTEST_SKIP() << "one script per process";
  std::string text, error;
  ASSERT_TRUE(ReadText(ScenarioFolder() / (GetParam() + ".vts"), text));
  // Names of included scripts are resolved against the scenario folder, whatever the working
  // directory is.
  const auto readInclude = [](const std::string& name, std::string& included) {
    return ReadText(ScenarioFolder() / name, included);
  };
  auto script = driver::Script::Parse(text, error, false, readInclude);
  ASSERT_TRUE(script) << error;
  auto& parts = runner_->world().GetSystem<Vantile::Probe::BusyParts>();
  RestWatch& watch = runner_->world().GetSystem<RestWatch>();
  // Connected before Run, because the first frame already calls OnTweens.
  watch.parts = &parts;
  ASSERT_EQ(runner_->Run(*script), 0) << err_.str();
  // front() on an empty vector would be undefined, but GoogleTest evaluates the streamed message
  // only when the check fails, and then there is at least one frame.
  EXPECT_TRUE(watch.unowned.empty()) << watch.unowned.size() << " frames, the first " << watch.unowned.front();
  EXPECT_TRUE(watch.missed.empty()) << watch.missed.size() << " frames, the first " << watch.missed.front();
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScenarioRest, ::testing::ValuesIn(OneProcessScenarios()),
                         [](const ::testing::TestParamInfo<std::string>& c) { return c.param; });

}  // namespace
