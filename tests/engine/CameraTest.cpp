/*
 * Checks the orthographic camera's conversions between world, viewport and screen space, the
 * choice of the main camera, and the Screen's size parsing and safe area. The fixture puts a
 * tagged camera off the origin in front of a portrait screen with round numbers, so the expected
 * points can be worked out by hand. The camera takes its aspect from the world's Screen, so a size
 * change shows up in the next conversion.
 */
#include "engine/Camera.h"

#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "engine/World.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

struct CameraFixture : ::testing::Test {
  World world;
  Camera* cam = nullptr;
  void SetUp() override {
    world.GetSystem<Screen>().SetSize(1000, 2000);
    GameObject* g = world.CreateGameObject("Main Camera");
    g->SetTag("MainCamera");
    g->transform().localPosition = {2, 1, -10};
    cam = g->AddComponent<Camera>();
    // This is half the view height: 20 units over 2000 pixels gives 100 pixels per unit, and
    // aspect 0.5 makes the width 10.
    cam->orthographicSize = 10;  // view 20 high, 10 wide, centred on (2, 1)
  }
};

}  // namespace

TEST_F(CameraFixture, ConvertsBetweenWorldScreenAndViewport) {
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
  EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 100);
  // The third component is the distance from the camera at z = -10, so z = -4 becomes 6. For x =
  // 4.5 the view starts at -3 and is 10 wide: 7.5 / 10 = 0.75, or pixel 750.
  struct Case {
    Vec3 world, viewport, screen;
  };
  const Case cases[] = {
      {{2, 1, 0}, {0.5f, 0.5f, 10}, {500, 1000, 10}},     // the view's centre
      {{-3, -9, 0}, {0, 0, 10}, {0, 0, 10}},              // lower left corner
      {{7, 11, 0}, {1, 1, 10}, {1000, 2000, 10}},         // upper right corner
      {{4.5f, 6, -4}, {0.75f, 0.75f, 6}, {750, 1500, 6}}, // depth in front of the camera
  };
  for (const Case& c : cases) {
    ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(cam->ViewportToScreenPoint(c.viewport), c.screen);
    // The way back needs that depth to recover the world z.
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
    ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world);
  }
}

TEST_F(CameraFixture, FollowsTheScreenSizeAndCameraPosition) {
  world.GetSystem<Screen>().SetSize(2000, 2000);
  cam->transform().localPosition = {0, 0, -10};
  // The square screen widens the view to 20 units, so the right edge lies 10 units from the
  // centred camera.
  ExpectNear(cam->ScreenToWorldPoint({2000, 1000, 10}), {10, 0, 0});
  ExpectNear(cam->WorldToScreenPoint({-10, -10, 0}), {0, 0, 10});
}

TEST_F(CameraFixture, MainIsTheTaggedEnabledCameraElseTheFirst) {
  GameObject* other = world.CreateGameObject("Second");
  Camera* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(world), cam);
  // Without an argument the lookup uses the current world.
  EXPECT_EQ(Camera::main(), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(world), second);
  cam->SetEnabled(true);
  EXPECT_EQ(Camera::main(world), cam);
  // An inactive object rules its camera out just as a disabled component does.
  cam->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(world), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(world), nullptr);
}

TEST(ScreenTest, ParsesSizesAndKeepsSafeAreaInsets) {
  int w = 0, h = 0;
  EXPECT_TRUE(Screen::ParseSize("720x1280", w, h));
  EXPECT_EQ(w, 720);
  EXPECT_EQ(h, 1280);
  // Both numbers must be present and positive, and nothing may follow them, not even a space.
  for (const char* bad : {"720", "x1280", "720x", "0x100", "-5x10", "72ax1280", "720x1280 "})
    EXPECT_FALSE(Screen::ParseSize(bad, w, h)) << bad;
  // Rejected text leaves the earlier result in place.
  EXPECT_EQ(w, 720);

  Screen s;
  EXPECT_EQ(s.width(), 1080);
  EXPECT_EQ(s.height(), 1920);
  EXPECT_FLOAT_EQ(s.dpi(), 420);
  EXPECT_EQ(s.safeArea(), (Rect{0, 0, 1080, 1920}));
  s.SetSafeAreaInsets(0, 100, 0, 50);
  // y counts from the bottom: the last inset, 50, lifts the origin, and the height is 1920 - 100 -
  // 50 = 1770.
  EXPECT_EQ(s.safeArea(), (Rect{0, 50, 1080, 1770}));
  s.SetSize(1080, 2400);
  // The insets outlive a size change: 2400 - 150 = 2250.
  EXPECT_EQ(s.safeArea(), (Rect{0, 50, 1080, 2250}));
  s.SetSafeArea({10, 20, 1000, 2000});
  EXPECT_EQ(s.safeArea(), (Rect{10, 20, 1000, 2000}));
}
