/*
 * Drives the pooled dialogs of the manager through showing, closing, fading and reuse. Each show
 * request takes a dialog from its pool or makes another, and a closed one returns there when its
 * hiding is finished; confirmations and countdowns have separate pools. Buttons are pressed by
 * calling the dialog's click methods, and time passes by running frames at 60 per second. The
 * scene set-up has to build the dialogs before the manager instance is fetched.
 */
#include "game/ui/DialogManager.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "game/PrefsFixture.h"
#include "game/scene/ControlRegistry.h"
#include "game/scene/DialogsSetup.h"
#include "game/ui/ModalDialog.h"
#include "game/ui/TimerModalDialog.h"

using Vantile::UI::DialogManager;
using Vantile::UI::ModalDialog;
using Vantile::UI::TimerModalDialog;

namespace {

struct DialogManagerTest : testutil::PrefsFixture {
  DialogManager* manager = nullptr;

  void SetUp() override {
    PrefsFixture::SetUp();
    Vantile::Scene::DialogsSetup::Build(world);
    manager = DialogManager::Instance();
    loop.RunFrames(1);
  }
  void TearDown() override {
    // The registry is static and lists controls of this world, so it is emptied before the fixture
    // takes the world down.
    Vantile::Scene::ControlRegistry::Clear();
    PrefsFixture::TearDown();
  }
  // The dialog shown last of that kind.
  template <class T>
  T* Shown() {
    T* found = nullptr;
    for (ModalDialog* d : manager->Dialogs())
      if (auto* t = dynamic_cast<T*>(d); t != nullptr && t->IsShown()) found = t;
    return found;
  }
  // A countdown is also a ModalDialog, so a search by the base type alone could return one; the
  // failed cast leaves only plain confirmations.
  ModalDialog* ShownConfirmation() {
    ModalDialog* found = nullptr;
    for (ModalDialog* d : manager->Dialogs())
      if (dynamic_cast<TimerModalDialog*>(d) == nullptr && d->IsShown()) found = d;
    return found;
  }
  // Tells several visible confirmations apart by their text, where the helper above would give
  // only the last.
  ModalDialog* Showing(const std::string& message) {
    for (ModalDialog* d : manager->Dialogs())
      if (d->IsShown() && d->MessageText() == message) return d;
    return nullptr;
  }
  // Past the 0.2 s fade.
  void Fade() { loop.RunFrames(14); }
};

TEST_F(DialogManagerTest, ConfirmationShowsTheMessageAndBothButtonsAndYesCallsOnlyItsCallback) {
  int yes = 0, no = 0;
  manager->ShowConfirmationDialog("Restart?", [&] { ++yes; }, [&] { ++no; });
  ModalDialog* dialog = ShownConfirmation();
  ASSERT_NE(dialog, nullptr);
  Fade();
  EXPECT_EQ(dialog->MessageText(), "Restart?");
  const auto yesButtons = Vantile::Scene::ControlRegistry::Controls("yes");
  const auto noButtons = Vantile::Scene::ControlRegistry::Controls("no");
  // Exactly one "yes" control also shows that only one confirmation has been built so far.
  ASSERT_EQ(yesButtons.size(), 1u);
  ASSERT_EQ(noButtons.size(), 1u);
  EXPECT_TRUE(noButtons[0]->gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(engine::CanvasGroup::GroupAlpha(yesButtons[0]->gameObject()), 1.0f);
  dialog->ButtonAClick();
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  // The dialog counts as hidden from the click on, while its object stays active until the fade is
  // over. Only then is it switched off and pooled, hence the second Fade.
  EXPECT_FALSE(dialog->IsShown());
  Fade();
  EXPECT_FALSE(dialog->gameObject().activeSelf());
  EXPECT_FALSE(noButtons[0]->gameObject().activeSelf());  // button B is off while pooled
  EXPECT_EQ(manager->PooledDialogs(), 1u);
}

TEST_F(DialogManagerTest, NoWithoutCallbackAndATapBesideTheCardOnlyClose) {
  int yes = 0;
  manager->ShowConfirmationDialog("Go home?", [&] { ++yes; }, nullptr);
  ModalDialog* first = ShownConfirmation();
  first->ButtonBClick();
  Fade();
  manager->ShowConfirmationDialog("Go home?", [&] { ++yes; }, nullptr);
  ModalDialog* second = ShownConfirmation();
  // The same dialog comes back from the pool, so the pool still holds one at the end and not two.
  ASSERT_EQ(second, first);
  second->BackgroundClick();
  Fade();
  EXPECT_EQ(yes, 0);
  EXPECT_EQ(ShownConfirmation(), nullptr);
  EXPECT_EQ(manager->PooledDialogs(), 1u);
}

TEST_F(DialogManagerTest, ADialogIsReusedOnlyOnceItsFadeOutIsOver) {
  manager->ShowConfirmationDialog("one", nullptr, nullptr);
  ModalDialog* first = Showing("one");
  manager->ShowConfirmationDialog("two", nullptr, nullptr);  // while the first is shown
  ModalDialog* second = Showing("two");
  ASSERT_NE(first, nullptr);
  EXPECT_NE(second, first);
  first->ButtonAClick();
  // Three frames are 0.05 s of the 0.2 s fade, so the first dialog is not yet back in the pool and
  // a third has to be made.
  loop.RunFrames(3);  // still fading out
  manager->ShowConfirmationDialog("three", nullptr, nullptr);
  ModalDialog* third = Showing("three");
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
  Fade();
  // The fades between the clicks fix the order of return: first, second, third. The pool then
  // hands out the third and after it the second, so five messages need only three dialogs.
  second->ButtonAClick();
  Fade();
  third->ButtonAClick();
  Fade();
  // Last in, first out.
  manager->ShowConfirmationDialog("four", nullptr, nullptr);
  EXPECT_EQ(Showing("four"), third);
  manager->ShowConfirmationDialog("five", nullptr, nullptr);
  EXPECT_EQ(Showing("five"), second);
  EXPECT_EQ(manager->Dialogs().size(), 3u);
}

TEST_F(DialogManagerTest, HidingPutsTheDialogWidthBackTo360Units) {
  manager->ShowConfirmationDialog("wide", nullptr, nullptr);
  ModalDialog* dialog = ShownConfirmation();
  auto* card = dialog->transform().Find("Dialog")->gameObject().GetComponent<engine::RectTransform>();
  // The height is read beforehand because hiding may reset only the width; the 400 set below must
  // go, the height must stay.
  const float height = card->sizeDelta.y;
  card->sizeDelta = {400, height};
  dialog->ButtonBClick();
  Fade();
  EXPECT_FLOAT_EQ(card->sizeDelta.x, 360.0f);
  EXPECT_FLOAT_EQ(card->sizeDelta.y, height);
}

// The countdown runs on real time: with the game's time scale at 0 it still counts each second.
TEST_F(DialogManagerTest, CountdownOfFiveShowsFiveToZeroAndCallsBackAfterSixRealSecondsAtTimeScaleZero) {
  world.time().timeScale = 0;
  const double gameTime = world.time().time;
  int done = 0, cancelled = 0;
  int64_t doneFrame = -1;
  // Counted in frames, since game time stands still and could not measure the countdown.
  const int64_t start = world.time().frameCount;
  manager->ShowTimerModalDialog("Reward in {time}s ({time})", 5, [&] {
    ++done;
    doneFrame = world.time().frameCount;
  }, [&] { ++cancelled; });
  TimerModalDialog* dialog = Shown<TimerModalDialog>();
  ASSERT_NE(dialog, nullptr);
  std::vector<std::string> shown{dialog->MessageText()};
  // Eight seconds run although six are enough, so a second callback or a number below zero would
  // still be seen.
  for (int i = 0; i < 8 * 60; ++i) {
    loop.RunFrames(1);
    // Keeps a message only when it differs from the last one, so 480 frames shrink to the sequence
    // of texts.
    if (dialog->MessageText() != shown.back()) shown.push_back(dialog->MessageText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Reward in 5s (5)", "Reward in 4s (4)", "Reward in 3s (3)",
                                             "Reward in 2s (2)", "Reward in 1s (1)", "Reward in 0s (0)"}));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(cancelled, 0);
  // Five to zero are six numbers of one second each, so the callback comes at frame 360 and not
  // when the zero first appears.
  EXPECT_EQ(doneFrame - start, 6 * 60);
  EXPECT_EQ(world.time().time, gameTime);  // no game time passed meanwhile
  // Hidden, the countdown dialog stays active, invisible and lets taps through, ready for reuse.
  EXPECT_TRUE(dialog->gameObject().activeSelf());
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(manager->PooledTimerDialogs(), 1u);
  manager->ShowTimerModalDialog("again {time}", 2, [] {}, nullptr);
  // The hidden dialog is taken from the pool again, although its object was never switched off.
  EXPECT_EQ(Shown<TimerModalDialog>(), dialog);
}

TEST_F(DialogManagerTest, ClosingACountdownCallsCancelOnceAndNeverTheCallback) {
  int done = 0, cancelled = 0;
  manager->ShowTimerModalDialog("Wait {time}", 3, [&] { ++done; }, [&] { ++cancelled; });
  // 90 frames are 1.5 s, so the dialog is closed in the middle of its countdown.
  loop.RunFrames(90);
  TimerModalDialog* dialog = Shown<TimerModalDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->CloseClick();
  // Runs well past the moment the countdown would have ended, so a timer still alive after closing
  // would show up as a callback.
  loop.RunFrames(6 * 60);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(manager->PooledTimerDialogs(), 1u);
}

TEST_F(DialogManagerTest, MessageWithoutThePlaceholderStaysAsItIs) {
  manager->ShowTimerModalDialog("Please wait", 2, [] {}, nullptr);
  TimerModalDialog* dialog = Shown<TimerModalDialog>();
  // The three looks, one second apart, fall on the counts 2, 1 and 0 of the countdown.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(dialog->MessageText(), "Please wait");
    loop.RunFrames(60);
  }
  // Each full placeholder is replaced, even two in a row, and the incomplete "{tim}" stays as
  // text.
  EXPECT_EQ(TimerModalDialog::FormatMessage("{time}{time} and {tim}", 12), "1212 and {tim}");
}

}  // namespace
