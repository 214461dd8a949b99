/*
 * Builds small scenes, runs them through a headless loop and inspects what the renderer hands to
 * the backend. Each frame arrives as a list of draw items in drawing order, which the tests
 * compare by name, by colour or by pixel position. The fixture connects the renderer to the
 * backend before any frame runs and supplies one camera. The last test instead follows the counts
 * of presented and unchanged frames, so there the order of changes and frames matters.
 */
#include "engine/Renderer2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "platform/headless/HeadlessLoop.h"
#include "platform/headless/HeadlessRenderBackend.h"

using namespace engine;

namespace {

// 100 pixels at 100 pixels per unit make a sprite one world unit wide and high, so an object's
// scale is also its size in units.
SpritePtr MakeSprite(const std::string& name) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->pixelWidth = s->pixelHeight = 100;
  s->pixelsPerUnit = 100;
  return s;
}

struct DrawFixture : ::testing::Test {
  // The world is declared first because the loop and the renderer reference below are initialised
  // from it.
  World world;
  platform::HeadlessLoop loop{world};
  platform::HeadlessRenderBackend backend;
  Renderer2D& renderer = world.GetSystem<Renderer2D>();
  Camera* cam = nullptr;

  void SetUp() override {
    world.GetSystem<Screen>().SetSize(1080, 1920);
    renderer.SetBackend(&backend);
    GameObject* c = world.CreateGameObject("Main Camera");
    c->SetTag("MainCamera");
    c->transform().localPosition = {0, 0, -10};
    cam = c->AddComponent<Camera>();
    // This is half the visible height: 19.2 units over 1920 pixels give 100 pixels per unit.
    cam->orthographicSize = 9.6f;
    cam->backgroundColor = Color::Hex(0x202040);
  }
  SpriteRenderer* AddSprite(const std::string& name, int layer, int order, Vec3 pos = {}) {
    GameObject* g = world.CreateGameObject(name);
    g->transform().localPosition = pos;
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = MakeSprite(name);
    sr->sortingLayer = layer;
    sr->sortingOrder = order;
    return sr;
  }
  GameObject* AddCanvas(const std::string& name, int order) {
    GameObject* g = world.CreateGameObject(name);
    g->AddComponent<RectTransform>();
    g->AddComponent<Canvas>()->sortingOrder = order;
    return g;
  }
  GameObject* AddImage(const std::string& name, GameObject* parent) {
    GameObject* g = world.CreateGameObject(name, &parent->transform());
    g->AddComponent<RectTransform>();
    g->AddComponent<Image>()->sprite = MakeSprite(name);
    return g;
  }
  // Turns the last frame into readable names in drawing order, so one comparison checks both which
  // items were drawn and their order. An item that is neither text nor line and has no sprite
  // becomes "rect".
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& item : backend.lastFrame().items) {
      if (item.kind == DrawItem::Kind::Text) out.push_back("text:" + item.text);
      else if (item.kind == DrawItem::Kind::Line) out.push_back("line");
      else out.push_back(item.sprite ? item.sprite->name : "rect");
    }
    return out;
  }
};

}  // namespace

TEST_F(DrawFixture, WorldByLayerAndOrderThenCanvasesInOrderWithHierarchy) {
  AddSprite("block", 0, 5);
  AddSprite("cell-a", 0, 0);
  AddSprite("front", 1, -10);
  AddSprite("cell-b", 0, 0);  // same key as cell-a: creation order
  auto* line = world.CreateGameObject("outline")->AddComponent<LineRenderer>();
  line->points = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}};
  line->sortingOrder = 1;

  GameObject* top = AddCanvas("top", 10);
  GameObject* hud = AddCanvas("hud", 0);
  AddImage("dialog", top);
  GameObject* panel = AddImage("panel", hud);
  AddImage("panel-icon", panel);
  auto* label = world.CreateGameObject("label", &panel->transform())->AddComponent<Text>();
  label->gameObject().AddComponent<RectTransform>();
  label->text = "Score";
  AddImage("bar", hud);

  loop.RunFrames(1);
  // Layer 0 comes first with orders 0, 0, 1 and 5, then "front", whose layer 1 outweighs its order
  // of -10. The hud at order 0 precedes the canvas at 10 although it was created later. Inside it
  // a parent is drawn before its children, and the panel's whole subtree before its sibling "bar".
  EXPECT_EQ(Names(), (std::vector<std::string>{"cell-a", "cell-b", "line", "block", "front", "panel", "panel-icon",
                                               "text:Score", "bar", "dialog"}));
  EXPECT_EQ(backend.lastFrame().clearColor, Color::Hex(0x202040));
  EXPECT_EQ(backend.lastFrame().screenWidth, 1080);
  EXPECT_EQ(renderer.framesDrawn(), 1);
  EXPECT_EQ(backend.framesPresented(), 1);
}

TEST_F(DrawFixture, CameraCanvasesSortAmongTheWorldAndUnderEveryOverlay) {
  GameObject* overlay = AddCanvas("overlay", -5);  // lowest order, still over everything
  AddImage("panel", overlay);
  GameObject* bar = AddCanvas("bar", 5);
  bar->GetComponent<Canvas>()->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  AddImage("status", bar);
  AddSprite("lifted", 0, 10);
  AddSprite("block", 0, 1);
  AddSprite("front", 1, -10);  // a higher layer wins over any order

  loop.RunFrames(1);
  // The camera canvas has order 5, which puts "status" between "block" at 1 and "lifted" at 10.
  EXPECT_EQ(Names(), (std::vector<std::string>{"block", "status", "lifted", "front", "panel"}));

  // Without a camera the world is not drawn, but the camera canvas is, under the overlay.
  cam->gameObject().SetActive(false);
  loop.RunFrames(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"status", "panel"}));
}

TEST_F(DrawFixture, CanvasGroupAlphaMultipliesAndHiddenThingsAreSkipped) {
  GameObject* hud = AddCanvas("hud", 0);
  GameObject* outer = AddImage("outer", hud);
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inner = AddImage("inner", outer);
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  inner->GetComponent<Image>()->color = Color(1, 0, 0, 0.8f);
  GameObject* off = AddImage("off", hud);
  off->SetActive(false);
  GameObject* faded = AddImage("faded", hud);
  // An alpha of 0 on the group must also remove the child below, whose own image is not
  // transparent.
  faded->AddComponent<CanvasGroup>()->alpha = 0;
  AddImage("faded-child", faded);
  AddSprite("hidden", 0, 0)->gameObject().SetActive(false);
  AddSprite("disabled", 0, 0)->SetEnabled(false);

  loop.RunFrames(1);
  // This has to stop the test on failure, as the lines below index two items.
  ASSERT_EQ(Names(), (std::vector<std::string>{"outer", "inner"}));
  EXPECT_FLOAT_EQ(backend.lastFrame().items[0].color.a, 0.5f);
  // Both groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2. Red stays at 1, since
  // the fade is not multiplied into the colour channels.
  EXPECT_FLOAT_EQ(backend.lastFrame().items[1].color.a, 0.2f);
  EXPECT_FLOAT_EQ(backend.lastFrame().items[1].color.r, 1);
}

TEST_F(DrawFixture, ItemsAreInScreenPixels) {
  auto* sr = AddSprite("block", 0, 0, {1, 2, 0});
  // A negative scale must come out as a flip with a positive size: 2 units * 50 pixels = 100, with
  // flipX set.
  sr->transform().localScale = {-2, 1, 1};
  sr->color = Color(1, 1, 1, 0.5f);
  auto* line = world.CreateGameObject("frame")->AddComponent<LineRenderer>();
  // The points are now relative to the object at x = -1, so they lie at world x -1 and 0, which is
  // 270 - 50 = 220 and 270 in pixels.
  line->useWorldSpace = false;
  line->loop = true;
  line->width = 0.1f;
  line->points = {{0, 0, 0}, {1, 0, 0}};
  line->transform().localPosition = {-1, 0, 0};

  GameObject* hud = AddCanvas("hud", 0);
  GameObject* bar = AddImage("bar", hud);
  auto* rt = bar->GetComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->pivot = {0, 1};
  rt->sizeDelta = {500, 40};
  bar->GetComponent<Image>()->fillAmount = 0.25f;
  auto* text = world.CreateGameObject("t", &bar->transform())->AddComponent<Text>();
  text->gameObject().AddComponent<RectTransform>()->StretchToParent();
  text->text = "Level 3";
  text->fontSize = 30;
  // The size changes after the scene is built, so the positions must be worked out when the frame
  // is drawn.
  world.GetSystem<Screen>().SetSize(540, 960);  // half size: the canvas scales by 0.5

  loop.RunFrames(1);
  const auto& items = backend.lastFrame().items;
  ASSERT_EQ(items.size(), 4u);
  EXPECT_FLOAT_EQ(items[0].center.x, 270 + 50);  // 50 px per unit at this size
  EXPECT_FLOAT_EQ(items[0].center.y, 480 + 100);
  EXPECT_FLOAT_EQ(items[0].size.x, 100);
  EXPECT_TRUE(items[0].flipX);
  EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
  EXPECT_EQ(items[1].points, (std::vector<Vec2>{{220, 480}, {270, 480}}));
  EXPECT_TRUE(items[1].loop);
  EXPECT_FLOAT_EQ(items[1].width, 5);
  // The bar hangs from the top left corner and measures 500 x 40 canvas units, or 250 x 20 pixels.
  // Its centre is therefore at x = 125 and y = 960 - 10 = 950, with y counted upwards.
  EXPECT_EQ(items[2].center, (Vec2{125, 950}));
  EXPECT_EQ(items[2].size, (Vec2{250, 20}));
  // The fill travels beside the size and does not shrink it: the item keeps its full 250 pixels.
  EXPECT_FLOAT_EQ(items[2].fillAmount, 0.25f);
  EXPECT_EQ(items[3].text, "Level 3");
  EXPECT_FLOAT_EQ(items[3].fontSize, 15);
  // The longer line sets the width, and é counts as one character although UTF-8 stores it in two
  // bytes: 4 * 0.55 * 20 = 44.
  EXPECT_EQ(backend.MeasureText("ab\nxyzé", 20, false), (Vec2{4 * 0.55f * 20, 1.2f * 20}));
}

// A backend that rests on unchanged frames hears of every change to what is drawn: each kind of
// change below, made after a frame that changed nothing, is presented in the very next frame.
TEST_F(DrawFixture, AnUnchangedFrameIsLeftUndrawnAndEveryKindOfChangeIsPresented) {
  backend.SetSkipsUnchangedFrames(true);
  SpriteRenderer* block = AddSprite("block", 0, 0);
  GameObject* hud = AddCanvas("hud", 0);
  GameObject* panel = AddImage("panel", hud);
  auto* group = hud->AddComponent<CanvasGroup>();
  auto* label = world.CreateGameObject("label", &panel->transform())->AddComponent<Text>();
  label->gameObject().AddComponent<RectTransform>();
  label->text = "0";
  auto* line = world.CreateGameObject("outline")->AddComponent<LineRenderer>();
  line->points = {{-1, -1, 0}, {1, -1, 0}};

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes add up, since none is undone before the next, so each must set a value that
  // differs from the current one and their order matters. The panel is hidden before it is shown
  // again. The block is disabled before the camera moves, which leaves the outline as the world
  // item whose pixels shift.
  const Change changes[] = {
      {"a sprite's colour", [&] { block->color.g = 0.5f; }},
      {"an object moved", [&] { block->transform().localPosition.x += 0.01f; }},
      {"an object turned", [&] { block->transform().localEulerAngles.z = 3; }},
      {"an object scaled", [&] { block->transform().localScale = {1.1f, 1.1f, 1}; }},
      {"a new picture", [&] { block->sprite = MakeSprite("other"); }},
      {"a text counting up", [&] { label->text = "1"; }},
      {"a text's colour", [&] { label->color.a = 0.9f; }},
      {"a fade of a canvas group", [&] { group->alpha = 0.99f; }},
      {"an image filling", [&] { panel->GetComponent<Image>()->fillAmount = 0.5f; }},
      {"a line's point", [&] { line->points[1].y = -0.9f; }},
      {"an object hidden", [&] { panel->SetActive(false); }},
      {"an object shown again", [&] { panel->SetActive(true); }},
      {"a component disabled", [&] { block->SetEnabled(false); }},
      {"the camera's colour", [&] { cam->backgroundColor = Color::Hex(0x102030); }},
      {"the camera moved", [&] { cam->transform().localPosition.y = 0.5f; }},
  };
  // The first frame is new and gets presented; the second equals it and is only counted as
  // unchanged. This sets the resting state that each change starts from.
  loop.RunFrames(2);
  ASSERT_EQ(backend.framesPresented(), 1);
  ASSERT_EQ(backend.framesUnchanged(), 1);
  for (const auto& change : changes) {
    const long long presented = backend.framesPresented();
    change.make();
    loop.RunFrames(1);
    EXPECT_EQ(backend.framesPresented(), presented + 1) << change.what;
    EXPECT_TRUE(renderer.lastFrameChanged()) << change.what;
    // Building the frame afresh from the scene shows that the backend holds the current picture,
    // not merely that a counter rose.
    EXPECT_EQ(backend.lastFrame(), renderer.BuildFrame(world)) << change.what << ": the frame shown is the scene";
    // A second frame without a change must rest again, so a change is reported once and the next
    // entry starts from an unchanged frame.
    loop.RunFrames(1);
    EXPECT_EQ(backend.framesPresented(), presented + 1) << change.what << ": nothing changed after it";
    EXPECT_FALSE(renderer.lastFrameChanged()) << change.what;
  }
  EXPECT_EQ(renderer.framesUnchanged(), backend.framesUnchanged());
  // A backend whose picture went stale says so, and an equal frame is drawn again.
  backend.SetSkipsUnchangedFrames(false);
  // The scene is still the same here, so the extra presented frame can only come from the backend
  // no longer skipping equal ones.
  const long long presented = backend.framesPresented();
  loop.RunFrames(1);
  EXPECT_EQ(backend.framesPresented(), presented + 1);
}
