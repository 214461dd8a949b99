// The game's still screens let a window rest: once nothing moves, nothing in the scene asks for
// frames (World::SecondsUntilDue is beyond the next frame), so a window sleeps until a touch. A
// forgotten looping tween or a routine polling every frame would keep the window awake for good,
// which only shows as a hot processor. What moves keeps asking for frames until it ends.
#include <gtest/gtest.h>

#include <string>

#include "app/SceneFixture.h"
#include "engine/World.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class RestingScreens : public testutil::SceneFixture {
 protected:
  double Due() { return runner_->world().SecondsUntilDue(); }
  std::string Out() const { return out_.str() + err_.str(); }
};

class RestingScreen : public RestingScreens, public ::testing::WithParamInterface<const char*> {};

TEST_P(RestingScreen, AsksForNoFrameOnceSettled) {
  // A second for work handed to other threads (loading the save, say) to come back and end.
  ASSERT_EQ(Run(std::string("launch\nsettle\n") + GetParam() + "wait 1\n"), 0) << Out();
  // Still screens may keep a timed routine (an ad banner's refresh); none may count frames.
  EXPECT_GT(Due(), kFrame);
  ASSERT_EQ(Run("wait 3\n"), 0) << Out();
  EXPECT_GT(Due(), kFrame) << "something started moving on a screen nobody touched";
}

INSTANTIATE_TEST_SUITE_P(StillScreens, RestingScreen,
                         ::testing::Values("", "tap blocks\nsettle\n", "tap hex\nsettle\n",
                                           "tap blocks\nsettle\ntap pause\nsettle\n",
                                           "tap hex\nsettle\ntap skins\nsettle\n"));

TEST_F(RestingScreens, ALineClearAsksForEveryFrameUntilItsEffectsEnd) {
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\ndebug clear\n"), 0) << Out();
  std::string fill;
  for (int x = 1; x < 10; ++x) fill += "debug board " + std::to_string(x) + " 0 1 0\n";
  ASSERT_EQ(Run(fill + "debug tray 0 Single\ndrag 0 0 0\n"), 0) << Out();
  int frames = 0;
  while (Due() == 0 && frames < 600) {
    ASSERT_EQ(Run("frames 1\n"), 0) << Out();
    ++frames;
  }
  // The clear, the score's count-up and the pop-ups take more than half a second, and end.
  EXPECT_GT(frames, 30);
  EXPECT_LT(frames, 600);
  ASSERT_EQ(Run("expect score > 0\n"), 0) << Out();
}

TEST_F(RestingScreens, TheTutorialsHandMovesForAsLongAsItIsShown) {
  playedTutorials_ = false;
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nwait 2\n"), 0) << Out();
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(Run("wait 0.7\n"), 0) << Out();
    EXPECT_EQ(Due(), 0) << "at " << i;
  }
}

}  // namespace
