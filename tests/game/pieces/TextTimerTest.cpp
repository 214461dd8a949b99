/*
 * Runs two countdown timers frame by frame on a simulated loop and checks the label, the
 * completion callback and the fill image. Sixty frames make one second here. A countdown from n
 * shows n down to 0 and holds the 0 for a second, so it completes n + 1 seconds after its start.
 */
#include "game/pieces/TextTimer.h"

#include "engine/Image.h"
#include "engine/Text.h"
#include "game/PrefsFixture.h"
#include "game/pieces/KeepScoreTimer.h"

namespace {

struct TimerTest : testutil::PrefsFixture {
  engine::Text* label = nullptr;
  TextTimer* Make(int duration, engine::Image* fill = nullptr) {
    auto* go = world.CreateGameObject("timer");
    label = go->AddComponent<engine::Text>();
    auto* timer = go->AddComponent<TextTimer>();
    timer->_text = label;
    timer->_duration = duration;
    timer->_fillImage = fill;
    return timer;
  }
};

TEST_F(TimerTest, TextTimerCountsDownEachSecondThenFiresOnce) {
  TextTimer* timer = Make(5);
  std::vector<std::pair<std::string, int64_t>> shown;
  int fired = 0;
  int64_t firedFrame = 0;
  timer->OnComplete = [&] {
    ++fired;
    firedFrame = world.time().frameCount;
  };
  loop.RunFrames(1);
  const int64_t start = world.time().frameCount;
  timer->StartTimer();
  shown.emplace_back(label->text, 0);
  // Five seconds take the label from 5 to 0 and a sixth passes before the callback at frame 360.
  // The five spare frames would catch a second firing right after it.
  for (int f = 1; f <= 6 * 60 + 5; ++f) {
    loop.RunFrames(1);
    if (label->text != shown.back().first) shown.emplace_back(label->text, world.time().frameCount - start);
  }
  const std::vector<std::pair<std::string, int64_t>> expected = {{"5", 0},  {"4", 60},  {"3", 120},
                                                                 {"2", 180}, {"1", 240}, {"0", 300}};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(firedFrame - start, 360);
}

TEST_F(TimerTest, StoppedTimerEndsWithoutFiringAndStartsAfresh) {
  TextTimer* timer = Make(3);
  int fired = 0;
  timer->OnComplete = [&] { ++fired; };
  timer->StartTimer();
  // Frame 70 lies between the steps at 60 and 120, so the label must stay at 2 after the stop.
  loop.RunFrames(70);
  timer->StopTimer();
  loop.RunFrames(5 * 60);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(label->text, "2");
  timer->StartTimer();
  EXPECT_EQ(label->text, "3");
  loop.RunFrames(4 * 60 + 2);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, FillImageDrainsOverTheDurationAndIsFullAtTheEnd) {
  auto* fill = world.CreateGameObject("fill")->AddComponent<engine::Image>();
  TextTimer* timer = Make(2, fill);
  bool fired = false;
  float fillAtFire = -1;
  timer->OnComplete = [&] {
    fired = true;
    // Sampled inside the callback, because the image has to be full at the moment of firing.
    fillAtFire = fill->fillAmount;
  };
  timer->StartTimer();
  loop.RunFrames(60);
  EXPECT_NEAR(fill->fillAmount, 0.5f, 0.02f);
  loop.RunFrames(125);
  EXPECT_TRUE(fired);
  EXPECT_FLOAT_EQ(fillAtFire, 1.0f);
}

TEST_F(TimerTest, KeepScoreTimerStartsWhenEnabledAndStopsQuietly) {
  auto* go = world.CreateGameObject("keep");
  // Inactive until the text and the handler are set, since activation starts the countdown.
  go->SetActive(false);
  auto* text = go->AddComponent<engine::Text>();
  auto* timer = go->AddComponent<KeepScoreTimer>();
  timer->timeText = text;
  int fired = 0;
  timer->OnComplete.Add([&] { ++fired; });
  go->SetActive(true);
  EXPECT_EQ(text->text, "7");
  loop.RunFrames(8 * 60 + 2);
  EXPECT_EQ(text->text, "0");
  EXPECT_EQ(fired, 1);
  // Reactivating starts a second countdown, which the ten seconds after Stop would have let
  // finish.
  go->SetActive(false);
  go->SetActive(true);
  loop.RunFrames(30);
  timer->Stop();
  loop.RunFrames(10 * 60);
  EXPECT_EQ(fired, 1);
}

}  // namespace
