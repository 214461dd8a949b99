#include "engine/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/Screen.h"
#include "engine/World.h"

using namespace engine;

namespace {

void ExpectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-2f);
  EXPECT_NEAR(actual.y, expected.y, 1e-2f);
  EXPECT_NEAR(actual.width, expected.width, 1e-2f);
  EXPECT_NEAR(actual.height, expected.height, 1e-2f);
}

struct LayoutFixture : ::testing::Test {
  World world;
  Canvas* canvas = nullptr;
  void SetUp() override {
    // Half the reference resolution: one canvas unit is half a pixel whatever the match.
    world.GetSystem<Screen>().SetSize(540, 960);
    GameObject* g = world.CreateGameObject("Canvas");
    g->AddComponent<RectTransform>();
    canvas = g->AddComponent<Canvas>();
  }
  RectTransform* Add(const char* name, RectTransform* parent) {
    GameObject* g = world.CreateGameObject(name, &parent->transform());
    return g->AddComponent<RectTransform>();
  }
  RectTransform* root() { return canvas->gameObject().GetComponent<RectTransform>(); }
};

}  // namespace

TEST_F(LayoutFixture, NestedAnchorsPivotsAndCanvasScale) {
  ASSERT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  ExpectRect(root()->screenRect(), {0, 0, 540, 960});

  // A header stretched across the top 20 % of the canvas, 40 units in from each side.
  RectTransform* header = Add("Header", root());
  header->anchorMin = {0, 0.8f};
  header->anchorMax = {1, 1};
  header->sizeDelta = {-80, 0};
  header->anchoredPosition = {0, 0};
  ExpectRect(header->screenRect(), {20, 768, 500, 192});

  // A 200 x 100 button pinned to the header's lower right with its pivot at its lower right,
  // moved 10 units left and 20 up.
  RectTransform* button = Add("Button", header);
  button->anchorMin = button->anchorMax = {1, 0};
  button->pivot = {1, 0};
  button->sizeDelta = {200, 100};
  button->anchoredPosition = {-10, 20};
  ExpectRect(button->screenRect(), {520 - 5 - 100, 768 + 10, 100, 50});
  ExpectRect(button->rect(), {-200, 0, 200, 100});

  // A label filling the button's left half, inset 10 units.
  RectTransform* label = Add("Label", button);
  label->anchorMin = {0, 0};
  label->anchorMax = {0.5f, 1};
  label->sizeDelta = {-20, -20};
  ExpectRect(label->screenRect(), {415 + 5, 778 + 5, 40, 40});

  // Scaling the button scales its children about its pivot (its lower right corner).
  button->transform().localScale = {2, 2, 1};
  ExpectRect(button->screenRect(), {520 - 5 - 200, 778, 200, 100});
  ExpectRect(label->screenRect(), {315 + 10, 778 + 10, 80, 80});
  EXPECT_FLOAT_EQ(label->screenScale().x, 1.0f);
}

TEST_F(LayoutFixture, CanvasScaleBlendsWidthAndHeightMatch) {
  struct Case {
    int w, h;
    float match, scale;
  };
  const Case cases[] = {
      {1080, 1920, 0, 1},    {1080, 1920, 1, 1},     {540, 1920, 0, 0.5f},
      {540, 1920, 1, 1},     {540, 1920, 0.5f, 0.70710678f},  // geometric mean
      {2160, 1920, 0, 2},    {1440, 3840, 1, 2},
  };
  for (const Case& c : cases) {
    world.GetSystem<Screen>().SetSize(c.w, c.h);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    Vec2 size = canvas->size();
    EXPECT_NEAR(size.x * canvas->scaleFactor(), static_cast<float>(c.w), 1e-2f);
  }
  canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  canvas->constantScaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
}

TEST_F(LayoutFixture, PointAnchorsKeepSizeWhenTheScreenChangesShape) {
  // Match height: on a wider screen a centred 400 x 400 square stays square and centred.
  canvas->matchWidthOrHeight = 1;
  world.GetSystem<Screen>().SetSize(1440, 1920);
  RectTransform* box = Add("Box", root());
  box->sizeDelta = {400, 400};
  ExpectRect(box->screenRect(), {520, 760, 400, 400});
  EXPECT_EQ(box->canvas(), canvas);
  // A canvas under another one is laid out by its parent like any element.
  Canvas* inner = box->gameObject().AddComponent<Canvas>();
  EXPECT_FALSE(inner->isRootCanvas());
  ExpectRect(box->screenRect(), {520, 760, 400, 400});
  EXPECT_EQ(box->canvas(), canvas);
}
