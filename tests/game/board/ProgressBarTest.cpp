#include "game/board/ProgressBar.h"

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "game/PrefsFixture.h"
#include "game/board/NewScoreCounter.h"

using Vantile::ProgressBar;

namespace {

constexpr float kWidth = 200;
constexpr float kHeight = 20;
const std::string kHalfway = "Halfway Through\nLevel!";

// A 200 x 20 bar on a 1080 x 1920 canvas under a camera of size 5 at the origin (192 canvas
// units per world unit), wired as the scene wires it, made active only once wired.
struct ProgressBarTest : testutil::PrefsFixture {
  ProgressBar* bar = nullptr;
  engine::RectTransform* fill = nullptr;
  engine::GameObject* sparkles = nullptr;
  int raised = 0;
  int handler = 0;

  void SetUp() override {
    PrefsFixture::SetUp();
    auto* cam = world.CreateGameObject("camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->orthographicSize = 5;
    auto* canvas = world.CreateGameObject("canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>()->sizeDelta = {1080, 1920};
    auto* track = world.CreateGameObject("bar", &canvas->transform());
    track->SetActive(false);
    auto* trackRect = track->AddComponent<engine::RectTransform>();
    trackRect->sizeDelta = {kWidth, kHeight};
    fill = Child(track, "fill", {0, kHeight});
    engine::RectTransform* pivot = Child(track, "pivot", {1, 1});
    sparkles = &Child(track, "sparkles", {1, 1})->gameObject();
    sparkles->SetActive(false);
    bar = track->AddComponent<ProgressBar>();
    bar->_progressBar = trackRect;
    bar->_progressIndicator = fill;
    bar->_particlesPivot = pivot;
    bar->_particles = sparkles;
    bar->_camera = cam;
    bar->_halfText = [](engine::World& w, engine::Transform* parent) {
      auto* go = w.CreateGameObject("half", parent);
      go->AddComponent<engine::RectTransform>();
      go->AddComponent<NewScoreCounter>()->text = go->AddComponent<engine::Text>();
      return go;
    };
    track->SetActive(true);
    handler = ProgressBar::OnHalfwayThroughLevel.Add([this] { ++raised; });
  }
  void TearDown() override {
    ProgressBar::OnHalfwayThroughLevel.Remove(handler);
    PrefsFixture::TearDown();
  }
  engine::RectTransform* Child(engine::GameObject* parent, const std::string& name, engine::Vec2 size) {
    auto* rt = world.CreateGameObject(name, &parent->transform())->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = size;
    return rt;
  }
  // Pop-ups showing the half-way text now.
  int HalfwayPopups() {
    int n = 0;
    for (const std::string& t : NewScoreCounter::LiveTexts()) n += t == kHalfway;
    return n;
  }
};

TEST_F(ProgressBarTest, ReachingHalfGrowsSparklesRaisesOnceAndPopsUpLater) {
  EXPECT_FLOAT_EQ(bar->MaxWidth(), kWidth);
  bar->SetProgress(0.4f, true, true);
  EXPECT_FLOAT_EQ(fill->sizeDelta.x, 0.4f * kWidth);
  EXPECT_FALSE(sparkles->activeSelf());  // an immediate value does not sparkle
  EXPECT_EQ(raised, 0);

  bar->SetProgress(0.5f, false, true);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(sparkles->activeSelf());
  EXPECT_FLOAT_EQ(fill->sizeDelta.y, kHeight);
  loop.RunFrames(6);  // 0.1 s: on the way, past the middle of the growth (out-cubic)
  EXPECT_GT(fill->sizeDelta.x, 0.45f * kWidth);
  EXPECT_LT(fill->sizeDelta.x, 0.5f * kWidth);
  loop.RunFrames(7);  // past 0.2 s: grown
  EXPECT_FLOAT_EQ(fill->sizeDelta.x, 0.5f * kWidth);
  EXPECT_TRUE(sparkles->activeSelf());
  // The sparkles sit at the fill's upper right corner.
  auto* sparkleRect = sparkles->GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(sparkleRect->anchoredPosition.x, 0.5f * kWidth);
  EXPECT_FLOAT_EQ(sparkleRect->anchoredPosition.y, kHeight);
  loop.RunFrames(6);  // past 0.3 s
  EXPECT_FALSE(sparkles->activeSelf());

  loop.RunFrames(60);  // 1.3 s after the call: no pop-up yet
  EXPECT_EQ(HalfwayPopups(), 0);
  loop.RunFrames(20);  // past 1.5 s
  ASSERT_EQ(HalfwayPopups(), 1);
  auto* popup = world.FindObjectsOfType<NewScoreCounter>().back();
  // World (camera x, 2, 0) on the canvas.
  EXPECT_NEAR(popup->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.y, 2 * 192, 1);
  loop.RunFrames(15 + 90 + 5);  // stands 0.25 s, rises and fades 1.5 s, then goes
  EXPECT_EQ(HalfwayPopups(), 0);
  EXPECT_EQ(raised, 1);
}

// A level that ends within the pop-up's delay takes its pending pop-up with it; the next level's
// own half way is celebrated as usual.
TEST_F(ProgressBarTest, AHalfwayPopupStillWaitingWhenTheLevelEndsNeverShows) {
  bar->SetProgress(0.6f, false, true);
  loop.RunFrames(60);  // 1 s of the 1.5 s delay
  bar->SetProgress(0, true, false);  // the next level starts
  loop.RunFrames(60);
  EXPECT_EQ(HalfwayPopups(), 0);
  bar->SetProgress(0.5f, false, true);
  loop.RunFrames(95);
  EXPECT_EQ(HalfwayPopups(), 1);
  EXPECT_EQ(raised, 2);
}

// Each step is SetProgress(value, immediate, halfway); `raised` counts the celebrations so far.
struct Step {
  float value;
  bool immediate;
  bool halfway;
  int raised;
  bool reachedHalf;
};

TEST_F(ProgressBarTest, TheHalfIsCelebratedOncePerRiseFromZero) {
  const std::vector<std::vector<Step>> cases = {
      // Once per level: a second value past half does not celebrate again.
      {{0.5f, false, true, 1, true}, {0.7f, false, true, 1, true}, {1.0f, false, true, 1, true}},
      // Back to 0 re-arms it.
      {{0.6f, false, true, 1, true}, {0, true, false, 1, false}, {0.8f, false, true, 2, true}},
      // A value set without the celebration still marks the half as reached, silently.
      {{0.6f, true, false, 0, true}, {0.8f, false, true, 0, true}, {0, true, true, 0, false},
       {0.5f, false, true, 1, true}},
      // Below half nothing is marked; a level's last stretch shown as 1 celebrates.
      {{0.3f, false, true, 0, false}, {0.4f, false, true, 0, false}, {1.0f, false, true, 1, true}},
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    bar->SetProgress(0, true, false);
    raised = 0;
    for (size_t s = 0; s < cases[c].size(); ++s) {
      const Step& step = cases[c][s];
      bar->SetProgress(step.value, step.immediate, step.halfway);
      EXPECT_EQ(raised, step.raised) << "case " << c << " step " << s;
      EXPECT_EQ(bar->ReachedHalf(), step.reachedHalf) << "case " << c << " step " << s;
    }
  }
}

TEST_F(ProgressBarTest, AValueAboveOneFillsTheBarAndIsKeptAsGiven) {
  bar->SetProgress(1.7f, true, false);
  EXPECT_FLOAT_EQ(fill->sizeDelta.x, kWidth);
  EXPECT_FLOAT_EQ(bar->Progress(), 1.7f);
  bar->SetProgress(-0.5f, false, false);
  loop.RunFrames(20);
  EXPECT_FLOAT_EQ(fill->sizeDelta.x, 0);
}

TEST_F(ProgressBarTest, TheSameValueTwiceDoesNothingTheSecondTime) {
  bar->SetProgress(0.3f, false, true);
  loop.RunFrames(30);
  ASSERT_FALSE(sparkles->activeSelf());
  bar->SetProgress(0.3f, false, true);
  EXPECT_FALSE(sparkles->activeSelf());
  EXPECT_FLOAT_EQ(fill->sizeDelta.x, 0.3f * kWidth);
}

TEST_F(ProgressBarTest, AValueSetBeforeTheBarIsFirstShownIsDrawnWhenItIs) {
  auto* hidden = world.CreateGameObject("hidden");
  hidden->SetActive(false);
  auto* trackRect = hidden->AddComponent<engine::RectTransform>();
  trackRect->sizeDelta = {kWidth, kHeight};
  engine::RectTransform* hiddenFill = Child(hidden, "fill", {0, kHeight});
  auto* late = hidden->AddComponent<ProgressBar>();
  late->_progressBar = trackRect;
  late->_progressIndicator = hiddenFill;
  late->SetProgress(0.6f, true, false);
  EXPECT_FLOAT_EQ(hiddenFill->sizeDelta.x, 0);
  hidden->SetActive(true);
  EXPECT_FLOAT_EQ(late->MaxWidth(), kWidth);
  EXPECT_FLOAT_EQ(hiddenFill->sizeDelta.x, 0.6f * kWidth);
}

}  // namespace
