/*
 * Follows score pop-ups from DigitSpawnerScript, which turns a world position into a canvas
 * position and creates the pop-up, to NewScoreCounter, which holds it still, then raises and fades
 * it until it is removed. Time is counted in frames of 1/60 s, so the frame counts in a case add
 * up and their order matters. NewScoreCounter::LiveTexts lists the pop-ups still present and is
 * how the cases see one end.
 */
#include "game/board/NewScoreCounter.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "game/PrefsFixture.h"
#include "game/board/DigitSpawnerScript.h"

namespace {

// A camera of size 5 at the origin over a 1080x1920 screen, and a canvas rectangle of 1080x1920
// with its pivot in the middle: one world unit is 192 canvas units.
struct PopupTest : testutil::PrefsFixture {
  DigitSpawnerScript* spawner = nullptr;
  engine::RectTransform* canvasRect = nullptr;

  void SetUp() override {
    PrefsFixture::SetUp();
    auto* cam = world.CreateGameObject("camera");
    // The tag makes this the camera that engine::Camera::main() finds.
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->orthographicSize = 5;
    auto* canvas = world.CreateGameObject("canvas");
    canvas->AddComponent<engine::Canvas>();
    canvasRect = canvas->AddComponent<engine::RectTransform>();
    canvasRect->sizeDelta = {1080, 1920};
    spawner = world.CreateGameObject("spawner")->AddComponent<DigitSpawnerScript>();
    spawner->canvasTransform = canvasRect;
    // Stands in for the pop-up template: the counter animates the rectangle and the text beside
    // it, and needs its text field wired by hand.
    spawner->scoreCounterPrefab = [](engine::World& w, engine::Transform* parent) {
      auto* go = w.CreateGameObject("popup", parent);
      go->AddComponent<engine::RectTransform>();
      auto* text = go->AddComponent<engine::Text>();
      go->AddComponent<NewScoreCounter>()->text = text;
      return go;
    };
  }
  // Relies on the search listing the latest object last, so call it right after a spawn. It gives
  // nullptr when no pop-up exists.
  NewScoreCounter* Newest() {
    auto all = world.FindObjectsOfType<NewScoreCounter>();
    return all.empty() ? nullptr : all.back();
  }
};

TEST_F(PopupTest, CanvasPositionIsMeasuredFromTheCanvasPivot) {
  const engine::Camera& cam = *engine::Camera::main();
  const float unit = canvasRect->rect().height / 10;
  const engine::Vec2 centre = DigitSpawnerScript::WorldToCanvasPosition(*canvasRect, cam, {0, 0, 0});
  // Depth plays no part under this camera: {1, 2, -6} lands at 192 and 384 canvas units whatever
  // its z.
  const engine::Vec2 p = DigitSpawnerScript::WorldToCanvasPosition(*canvasRect, cam, {1, 2, -6});
  EXPECT_NEAR(centre.x, 0, 1e-3);
  EXPECT_NEAR(centre.y, 0, 1e-3);
  EXPECT_NEAR(p.x, unit, 1e-2);
  EXPECT_NEAR(p.y, 2 * unit, 1e-2);
  // With the pivot in the lower left corner the canvas origin moves there, so the world origin is
  // now half the canvas away, at 540 and 960.
  canvasRect->pivot = {0, 0};
  const engine::Vec2 corner = DigitSpawnerScript::WorldToCanvasPosition(*canvasRect, cam, {0, 0, 0});
  EXPECT_NEAR(corner.x, canvasRect->rect().width / 2, 1e-2);
  EXPECT_NEAR(corner.y, canvasRect->rect().height / 2, 1e-2);
}

TEST_F(PopupTest, NumberStandsThenRisesFiftyUnitsWhileFadingThenGoes) {
  spawner->SpawnNumber(22, {1, 0, 3});
  NewScoreCounter* popup = Newest();
  ASSERT_NE(popup, nullptr);
  auto* rect = popup->gameObject().GetComponent<engine::RectTransform>();
  auto* text = popup->gameObject().GetComponent<engine::Text>();
  const float unit = canvasRect->rect().height / 10;
  EXPECT_EQ(text->text, "+22");
  EXPECT_NEAR(rect->anchoredPosition.x, unit, 0.05f);
  EXPECT_NEAR(rect->anchoredPosition.y, unit, 0.05f);  // one world unit above the drop point
  EXPECT_EQ(NewScoreCounter::LiveTexts(), std::vector<std::string>{"+22"});
  const engine::Vec2 start = rect->anchoredPosition;

  // 29 frames are about 0.48 s, just short of the 0.5 s standing time.
  loop.RunFrames(29);  // still standing
  EXPECT_EQ(rect->anchoredPosition, start);
  // Frame 38 is 8 frames into a fade of 15. The bounds are wide so that they do not depend on the
  // exact easing.
  loop.RunFrames(1 + 8);  // half way through the fade
  EXPECT_GT(rect->anchoredPosition.y, start.y + 10);
  EXPECT_LT(rect->anchoredPosition.y, start.y + 40);
  EXPECT_GT(text->color.a, 0.2f);
  EXPECT_LT(text->color.a, 0.8f);
  const int more = loop.RunUntil([&] { return NewScoreCounter::LiveTexts().empty(); }, 60);
  // 0.5 s standing plus 0.25 s fading, plus the frame that removes it.
  EXPECT_LE(std::abs(38 + more - 46), 1);
}

TEST_F(PopupTest, TextsUseTheirOwnDurationsAndSeveralAnimateIndependently) {
  spawner->SpawnText("Rotation buttons on!", {0, 0, 0});
  NewScoreCounter* notice = Newest();
  auto* rect = notice->gameObject().GetComponent<engine::RectTransform>();
  // A text appears two world units above its point, where a number appears one above.
  EXPECT_NEAR(rect->anchoredPosition.y, 2 * canvasRect->rect().height / 10, 0.05f);
  loop.RunFrames(20);
  spawner->SpawnNumber(6, {0, 0, 0});
  EXPECT_EQ(NewScoreCounter::LiveTexts(), (std::vector<std::string>{"Rotation buttons on!", "+6"}));
  loop.RunFrames(20);
  EXPECT_EQ(NewScoreCounter::LiveTexts(), (std::vector<std::string>{"Rotation buttons on!", "+6"}));
  // The notice is now 48 frames old and gone, while the number is 28 frames old and still
  // standing. After 20 more it is 48 frames old too, past its 46.
  loop.RunFrames(8);
  EXPECT_EQ(NewScoreCounter::LiveTexts(), std::vector<std::string>{"+6"});
  loop.RunFrames(20);
  EXPECT_TRUE(NewScoreCounter::LiveTexts().empty());
}

TEST_F(PopupTest, CustomDurationsAndATemplateWithoutRectangleStaysUnanimated) {
  auto* go = world.CreateGameObject("half");
  go->AddComponent<engine::RectTransform>();
  auto* counter = go->AddComponent<NewScoreCounter>();
  counter->text = go->AddComponent<engine::Text>();
  counter->AnimateWithText("Halfway Through\nLevel!", 0.25f, 1.5f);
  // 0.25 s standing and 1.5 s fading make 105 frames, so the text is alive at 60 and gone at 107.
  loop.RunFrames(60);
  EXPECT_EQ(NewScoreCounter::LiveTexts(), std::vector<std::string>{"Halfway Through\nLevel!"});
  loop.RunFrames(47);
  EXPECT_TRUE(NewScoreCounter::LiveTexts().empty());

  spawner->scoreCounterPrefab = [](engine::World& w, engine::Transform* parent) {
    auto* bare = w.CreateGameObject("bare", parent);
    bare->AddComponent<engine::Text>()->text = "template";
    // This template has no rectangle and leaves the counter's text field unset. The spawn must
    // cope with that: the text stays "template" instead of "+9", and the object is still there
    // after 2 s because no animation runs to remove it.
    bare->AddComponent<NewScoreCounter>();
    return bare;
  };
  spawner->SpawnNumber(9, {0, 0, 0});
  loop.RunFrames(120);
  EXPECT_EQ(NewScoreCounter::LiveTexts(), std::vector<std::string>{"template"});
}

}  // namespace
