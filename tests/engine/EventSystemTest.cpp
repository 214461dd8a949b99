/*
 * Sends touches through a headless world and checks which object receives the pointer events and
 * in what order. A touch is queued on Input, and the next frame lets the EventSystem find the hit
 * among canvases and colliders and deliver events to handlers on that object or its parents. Probe
 * components write what they receive into one log shared by the fixture, so a test can compare the
 * full sequence, including who was left out. The camera is set up so that screen pixels and world
 * units convert by a factor of 100.
 */
#include "engine/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/IPointerClickHandler.h"
#include "engine/IPointerDownHandler.h"
#include "engine/IPointerEnterHandler.h"
#include "engine/IPointerExitHandler.h"
#include "engine/IPointerMoveHandler.h"
#include "engine/IPointerUpHandler.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Toggle.h"
#include "engine/World.h"
#include "platform/headless/HeadlessLoop.h"

using namespace engine;

namespace {

// Records every pointer event it gets as "name:event".
class Probe : public Component, public IPointerDownHandler, public IPointerUpHandler,
              public IPointerClickHandler, public IPointerEnterHandler, public IPointerExitHandler,
              public IPointerMoveHandler {
 public:
  // The log belongs to the fixture and has to outlive the probe, which only keeps the pointer.
  Probe(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  void OnPointerClick(PointerEventData&) override { Log("click"); }
  void OnPointerEnter(PointerEventData&) override { Log("enter"); }
  void OnPointerExit(PointerEventData&) override { Log("exit"); }
  void OnPointerMove(PointerEventData& e) override {
    Log("move");
    // Kept so that a test can see that the press position stays put while the finger moves.
    lastPress = e.pressPosition;
  }
  Vec2 lastPress;

 private:
  void Log(const char* what) { log_->push_back(gameObject().name() + ":" + what); }
  std::vector<std::string>* log_;
};

struct PointerFixture : ::testing::Test {
  World world;
  platform::HeadlessLoop loop{world};
  std::vector<std::string> log;
  GameObject* canvas = nullptr;

  void SetUp() override {
    // Nothing asks for the event system here: a new world must route touches by itself.
    world.GetSystem<Screen>().SetSize(1080, 1920);
    canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().localPosition = {0, 0, -10};
    // Half of the view height: 19.2 units over 1920 pixels. World (x, y) therefore appears at
    // screen (540 + 100x, 960 + 100y).
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;  // 100 pixels per unit, origin at the centre
  }
  // A UI image of `size` centred at `center` (canvas units = pixels here) under `parent`.
  GameObject* AddImage(const char* name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
    GameObject* g = world.CreateGameObject(name, &(parent != nullptr ? parent : canvas)->transform());
    auto* rt = g->AddComponent<RectTransform>();
    // Directly on the fixture's canvas the anchors go to the lower left corner, so center reads as
    // screen pixels. Under any other parent the default anchors stay and center is an offset from
    // them, which is why tests with a canvas of their own set the anchors afterwards.
    if (parent == nullptr) {
      rt->anchorMin = rt->anchorMax = {0, 0};
      rt->anchoredPosition = center;
    } else {
      rt->anchoredPosition = center;
    }
    rt->sizeDelta = size;
    g->AddComponent<Image>();
    return g;
  }
  // A world object with a box collider at `pos` (world units), optionally with a sprite order.
  GameObject* AddBox(const char* name, Vec2 pos, Vec2 size, int order, bool withRenderer) {
    GameObject* g = world.CreateGameObject(name);
    g->transform().localPosition = {pos.x, pos.y, 0};
    g->AddComponent<BoxCollider2D>()->size = size;
    // Without a renderer there is no sorting order to compare, and order is ignored.
    if (withRenderer) {
      auto* sr = g->AddComponent<SpriteRenderer>();
      sr->SetSize(size);
      sr->sortingOrder = order;
    }
    return g;
  }
  void Send(TouchPhase phase, Vec2 pos, int finger = 0) {
    // One frame per event, so each phase is handled before the next is sent and the log shows its
    // effect by itself.
    world.GetSystem<Input>().Enqueue({InputEvent::Kind::Touch, finger, phase, pos});
    loop.RunFrames(1);
  }
  void Tap(Vec2 pos) {
    // Both events share one position and no Moved lies between them, so a tap yields no move
    // event.
    Send(TouchPhase::Began, pos);
    Send(TouchPhase::Ended, pos);
  }
};

}  // namespace

TEST_F(PointerFixture, TheFirstTouchOfANewWorldReachesTheElementUnderIt) {
  // Looked up before any test code has requested it, to show that the world brought it along.
  ASSERT_NE(world.FindSystem<EventSystem>(), nullptr);
  AddImage("button", {540, 960}, {300, 120})->AddComponent<Probe>(&log);
  Tap({540, 960});
  // A finger does not hover: lifting it also ends the stay over the element, so exit comes last,
  // after the click.
  EXPECT_EQ(log, (std::vector<std::string>{"button:enter", "button:down", "button:up", "button:click", "button:exit"}));
}

TEST_F(PointerFixture, UiPressReachesOnlyTheTopmostOfTwoOverlappingElements) {
  // below covers 350 to 650 on both axes and above covers 450 to 750, so 620 lies in both and 400
  // only in the first.
  GameObject* below = AddImage("below", {500, 500}, {300, 300});
  GameObject* above = AddImage("above", {600, 600}, {300, 300});  // later sibling: drawn on top
  below->AddComponent<Probe>(&log);
  above->AddComponent<Probe>(&log);

  Tap({620, 620});  // inside both
  EXPECT_EQ(log, (std::vector<std::string>{"above:enter", "above:down", "above:up", "above:click", "above:exit"}));
  log.clear();
  Tap({400, 400});  // only below
  EXPECT_EQ(log, (std::vector<std::string>{"below:enter", "below:down", "below:up", "below:click", "below:exit"}));
  log.clear();

  // A higher canvas wins over a later sibling in a lower one.
  GameObject* top = world.CreateGameObject("TopCanvas");
  top->AddComponent<RectTransform>();
  top->AddComponent<Canvas>()->sortingOrder = 5;
  GameObject* over = AddImage("over", {0, 0}, {200, 200}, top);
  // Pins the anchors to the corner, as AddImage does only for the fixture's own canvas, so that
  // the position below is in pixels.
  over->GetComponent<RectTransform>()->anchorMin = over->GetComponent<RectTransform>()->anchorMax = {0, 0};
  over->GetComponent<RectTransform>()->anchoredPosition = {620, 620};
  over->AddComponent<Probe>(&log);
  canvas->GetComponent<Canvas>()->sortingOrder = 1;
  // The press alone shows who was hit, so the finger is left down.
  Send(TouchPhase::Began, {620, 620});
  EXPECT_EQ(log, (std::vector<std::string>{"over:enter", "over:down"}));
}

TEST_F(PointerFixture, AnOverlayCanvasIsHitBeforeACameraCanvasOfHigherOrder) {
  GameObject* bar = world.CreateGameObject("Bar");
  bar->AddComponent<RectTransform>();
  auto* barCanvas = bar->AddComponent<Canvas>();
  // Its order of 50 would win among canvases of the same mode; here the overlay mode must count
  // first.
  barCanvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  barCanvas->sortingOrder = 50;
  GameObject* status = AddImage("status", {0, 0}, {200, 200}, bar);
  status->GetComponent<RectTransform>()->anchorMin = status->GetComponent<RectTransform>()->anchorMax = {0, 0};
  status->GetComponent<RectTransform>()->anchoredPosition = {620, 620};
  status->AddComponent<Probe>(&log);
  AddImage("panel", {600, 600}, {300, 300})->AddComponent<Probe>(&log);  // on the overlay canvas

  // The point is inside both elements: status spans 520 to 720 and panel 450 to 750.
  Send(TouchPhase::Began, {620, 620});
  EXPECT_EQ(log, (std::vector<std::string>{"panel:enter", "panel:down"}));
}

TEST_F(PointerFixture, WorldHitGoesToTheHighestSortingOrderElseTheNewestCollider) {
  // Screen (540, 960) is world (0, 0).
  GameObject* high = AddBox("high", {0, 0}, {2, 2}, 5, true);
  GameObject* low = AddBox("low", {0.5f, 0}, {2, 2}, 1, true);  // newer but sorted below
  high->AddComponent<Probe>(&log);
  low->AddComponent<Probe>(&log);
  // Screen x 560 is world x 0.2, inside high (-1 to 1) as well as low (-0.5 to 1.5).
  Send(TouchPhase::Began, {560, 960});
  EXPECT_EQ(log, (std::vector<std::string>{"high:enter", "high:down"}));
  // Lifts the finger before the log is cleared, so the next press starts a new touch and its
  // events stand alone.
  Send(TouchPhase::Ended, {560, 960});
  log.clear();

  GameObject* a = AddBox("a", {-3, 0}, {1, 1}, 0, false);
  GameObject* b = AddBox("b", {-3, 0}, {1, 1}, 0, false);
  a->AddComponent<Probe>(&log);
  b->AddComponent<Probe>(&log);
  // World x -3 is 540 - 300 = 240. With nothing to tell the two boxes apart by order, the newer
  // one is hit.
  Send(TouchPhase::Began, {240, 960});
  EXPECT_EQ(log, (std::vector<std::string>{"b:enter", "b:down"}));
}

TEST_F(PointerFixture, BlockingCanvasGroupHidesWhatLiesBelowAndTransparentOneLetsItThrough) {
  GameObject* button = AddImage("button", {540, 300}, {400, 200});
  button->AddComponent<Probe>(&log);
  GameObject* world1 = AddBox("piece", {0, 6}, {2, 2}, 0, true);  // under screen (540, 1560)
  world1->AddComponent<Probe>(&log);

  // A full-screen panel with a background image, on top of both.
  GameObject* panel = AddImage("panel", {540, 960}, {1080, 1920});
  // Left at its defaults, a group blocks what lies beneath it.
  auto* group = panel->AddComponent<CanvasGroup>();

  Tap({540, 300});
  Tap({540, 1560});
  EXPECT_TRUE(log.empty()) << log.front();
  // The panel has no handler, yet it is the hit. Touches end there unheard instead of falling
  // through to the next object.
  EXPECT_EQ(world.GetSystem<EventSystem>().Raycast(world, {540, 1560}), panel);

  // With the panel out of the way, the first tap finds UI and the second finds no UI at all and
  // goes on to the collider in the world.
  group->blocksRaycasts = false;
  Tap({540, 300});
  Tap({540, 1560});
  EXPECT_EQ(log, (std::vector<std::string>{"button:enter", "button:down", "button:up", "button:click", "button:exit",
                                           "piece:enter", "piece:down", "piece:up", "piece:click", "piece:exit"}));

  // A faded-out panel still blocks while it says so: alpha does not decide hits.
  log.clear();
  // The blocking flag is back on, so the only new condition in this round is the zero alpha.
  group->blocksRaycasts = true;
  group->alpha = 0;
  Tap({540, 300});
  EXPECT_TRUE(log.empty());
}

TEST_F(PointerFixture, EventsBubbleUpAndUpGoesToThePressedObject) {
  GameObject* card = AddImage("card", {300, 300}, {200, 200});
  card->AddComponent<Probe>(&log);
  // Centred on the card, so it covers 275 to 325 and is the topmost hit at (300, 300).
  GameObject* icon = AddImage("icon", {0, 0}, {50, 50}, card);  // a child without handlers
  (void)icon;
  GameObject* other = AddImage("other", {800, 300}, {200, 200});
  other->AddComponent<Probe>(&log);

  Send(TouchPhase::Began, {300, 300});  // hits the icon, handled by the card
  Send(TouchPhase::Moved, {320, 300});
  // On a change of target, exit and enter come first, and the move then goes to the new element.
  Send(TouchPhase::Moved, {800, 300});  // slides onto the other element
  // Two targets in one event: the card gets the up because it was pressed, and the other element
  // gets the exit because the finger was over it.
  Send(TouchPhase::Ended, {800, 300});  // up to the pressed card; no click (different element)
  EXPECT_EQ(log, (std::vector<std::string>{"card:enter", "card:down", "card:move", "card:exit", "other:enter",
                                           "other:move", "card:up", "other:exit"}));
  // The element was not the one pressed, but its move event still carries where the finger first
  // went down.
  EXPECT_EQ(other->GetComponent<Probe>()->lastPress, (Vec2{300, 300}));
}

TEST_F(PointerFixture, ButtonsClickWhenInteractableAndTogglesFlip) {
  GameObject* b = AddImage("button", {300, 300}, {200, 200});
  auto* button = b->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  // Press and release are sent separately here, because the pressed state and its tint exist only
  // between them.
  Send(TouchPhase::Began, {300, 300});
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(b->GetComponent<Image>()->tint, button->pressedColor);
  Send(TouchPhase::Ended, {300, 300});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(b->GetComponent<Image>()->tint, button->normalColor);

  button->interactable = false;
  Tap({300, 300});
  EXPECT_EQ(clicks, 1);
  button->interactable = true;
  auto* group = b->AddComponent<CanvasGroup>();
  // The button's own flag is true again at this point, so the group alone is what refuses the
  // click.
  group->interactable = false;
  Tap({300, 300});
  EXPECT_EQ(clicks, 1);
  group->interactable = true;
  Tap({300, 300});
  // Only the first and the last of the four taps count.
  EXPECT_EQ(clicks, 2);

  GameObject* t = AddImage("toggle", {800, 300}, {200, 200});
  GameObject* check = AddImage("check", {0, 0}, {100, 100}, t);
  auto* toggle = t->AddComponent<Toggle>();
  // Assigned before the state is set below, so that the toggle has a graphic to hide.
  toggle->graphic = check->GetComponent<Image>();
  std::vector<bool> values;
  toggle->onValueChanged.Add([&](bool on) { values.push_back(on); });
  // Updates the checkmark but calls no listener, which is why the final list starts with the first
  // tap's true.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(check->GetComponent<Image>()->enabled());
  Tap({800, 300});  // the press lands on the checkmark's parent (the check is hidden)
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->GetComponent<Image>()->enabled());
  Tap({800, 300});  // now on the checkmark, bubbling to the toggle
  // One entry per tap: switched on, then off again.
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

// What lies under a dragging finger is found afresh on every move: UI shown, made, hidden or
// freed while the finger is down takes or gives up the hit at once.
TEST_F(PointerFixture, UiShownMadeOrFreedDuringADragTakesOrGivesUpTheHitAtOnce) {
  GameObject* piece = AddBox("piece", {0, 0}, {2, 2}, 0, false);  // under screen (540, 960)
  GameObject* cover = AddImage("cover", {540, 960}, {100, 100});
  cover->SetActive(false);
  piece->AddComponent<Probe>(&log);
  cover->AddComponent<Probe>(&log);
  float x = 540;
  // Makes one finger movement and returns only the events it caused. x flips between 540 and 541
  // so that each call reports a real change of position while staying on the same objects.
  auto move = [&] {
    x = x == 540 ? 541 : 540;
    log.clear();
    Send(TouchPhase::Moved, {x, 960});
    return log;
  };
  Send(TouchPhase::Began, {x, 960});
  // The cover lies on top but is inactive, so the box in the world is hit through it.
  EXPECT_EQ(move(), (std::vector<std::string>{"piece:move"}));

  cover->SetActive(true);
  // The finger has been down since before the cover appeared, so a target fixed at press time
  // would miss it.
  EXPECT_EQ(move(), (std::vector<std::string>{"piece:exit", "cover:enter", "cover:move"}));

  GameObject* popup = world.CreateGameObject("Popup");
  popup->AddComponent<RectTransform>();
  popup->AddComponent<Canvas>()->sortingOrder = 3;
  GameObject* panel = AddImage("panel", {0, 0}, {200, 200}, popup);
  auto* rt = panel->GetComponent<RectTransform>();
  // Corner anchors again, to put the panel under the finger in pixels.
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->anchoredPosition = {540, 960};
  panel->AddComponent<Probe>(&log);
  EXPECT_EQ(move(), (std::vector<std::string>{"cover:exit", "panel:enter", "panel:move"}));

  // Only a number changes, with no object added or removed, so a draw order remembered from the
  // last hit would be stale here.
  popup->GetComponent<Canvas>()->sortingOrder = -1;  // now below the first canvas
  EXPECT_EQ(move(), (std::vector<std::string>{"panel:exit", "cover:enter", "cover:move"}));
  popup->GetComponent<Canvas>()->sortingOrder = 3;
  EXPECT_EQ(move(), (std::vector<std::string>{"cover:exit", "panel:enter", "panel:move"}));

  world.Destroy(popup);
  // Cleared by hand because the next frames run without move().
  log.clear();
  loop.RunFrames(2);  // the finger rests; a canvas on its way out is not hit
  // No touch event was sent, so there is no move, but the change of target is still reported while
  // the finger is at rest.
  EXPECT_EQ(log, (std::vector<std::string>{"panel:exit", "cover:enter"}));
  EXPECT_EQ(move(), (std::vector<std::string>{"cover:move"}));

  // Disables just the canvas component; its object and the cover stay active. That is enough to
  // take its elements out of the hit search, and the box in the world is reached again.
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(move(), (std::vector<std::string>{"cover:exit", "piece:enter", "piece:move"}));
}
