#include "engine/Physics2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/World.h"
#include "platform/headless/HeadlessLoop.h"

using namespace engine;

namespace {

// Shared by all recorders; outlives destroyed objects so calls into them would show.
struct ContactLog {
  struct Entry {
    int64_t frame;
    std::string self, kind, other;
  };
  std::vector<Entry> entries;
  std::vector<std::string> Of(const std::string& self) const {
    std::vector<std::string> out;
    for (const auto& e : entries)
      if (e.self == self) out.push_back(e.kind + ":" + e.other + "@" + std::to_string(e.frame));
    return out;
  }
};

class ContactRecorder : public Component {
 public:
  explicit ContactRecorder(ContactLog* log) : log_(log) {}

 protected:
  void OnTriggerEnter2D(Collider2D& other) override { Add("enter", other); }
  void OnTriggerStay2D(Collider2D& other) override { Add("stay", other); }
  void OnTriggerExit2D(Collider2D& other) override { Add("exit", other); }

 private:
  void Add(const char* kind, Collider2D& other) {
    log_->entries.push_back({world().time().frameCount, gameObject().name(), kind, other.gameObject().name()});
  }
  ContactLog* log_;
};

struct PhysicsScene {
  World world;
  platform::HeadlessLoop loop{world};
  ContactLog log;

  GameObject* Box(const std::string& name, Vec2 pos, Vec2 size, bool trigger) {
    GameObject* g = world.CreateGameObject(name);
    g->transform().localPosition = {pos.x, pos.y, 0};
    auto* c = g->AddComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    g->AddComponent<ContactRecorder>(&log);
    return g;
  }
  // A row of touching unit cells "0".."n-1" centred at x = 0, 1, 2, ... (cell i spans i-0.5..i+0.5).
  void Row(int n) {
    for (int i = 0; i < n; ++i) Box(std::to_string(i), {static_cast<float>(i), 0}, {1, 1}, false);
  }
};

struct PhysicsFixture : ::testing::Test, PhysicsScene {};

// Runs a deed once, from the first enter or the first stay its object hears.
class OnFirstReport : public Component {
 public:
  std::function<void()> onEnter, onStay;

 protected:
  void OnTriggerEnter2D(Collider2D&) override { Run(onEnter); }
  void OnTriggerStay2D(Collider2D&) override { Run(onStay); }

 private:
  static void Run(std::function<void()>& deed) {
    if (auto once = std::exchange(deed, nullptr)) once();
  }
};

}  // namespace

TEST_F(PhysicsFixture, SmallTriggerCrossingARowEntersStaysAndExitsOneCellAtATime) {
  Row(5);
  GameObject* t = Box("t", {-0.2f, 0}, {0.5f, 0.5f}, true);
  const float step = 0.1f;
  const int frames = 48;  // the trigger moves from x = -0.2 to 4.5
  std::vector<std::set<std::string>> expected;
  for (int f = 0; f < frames; ++f) {
    float x = -0.2f + step * static_cast<float>(f);
    t->transform().localPosition.x = x;
    // The cells the trigger's box overlaps by area, worked out here on its own.
    std::set<std::string> over;
    for (int i = 0; i < 5; ++i) {
      float overlap = std::min(x + 0.25f, i + 0.5f) - std::max(x - 0.25f, i - 0.5f);
      if (overlap > Physics2D::kContactEpsilon) over.insert(std::to_string(i));
    }
    expected.push_back(over);
    loop.RunFrames(1);
  }

  std::map<int64_t, int> entersPerFrame;
  std::map<std::string, int> enters, exits;
  std::map<int64_t, std::set<std::string>> touching;  // from enter and stay reports
  for (const auto& e : log.entries) {
    if (e.self != "t") continue;
    if (e.kind == "enter") ++entersPerFrame[e.frame], ++enters[e.other];
    if (e.kind == "exit") ++exits[e.other];
    if (e.kind != "exit") touching[e.frame].insert(e.other);
  }
  for (int f = 0; f < frames; ++f) {
    EXPECT_EQ(touching[f + 1], expected[static_cast<size_t>(f)]) << "frame " << f + 1;
    EXPECT_LE(entersPerFrame[f + 1], 1) << "frame " << f + 1;
    EXPECT_LE(expected[static_cast<size_t>(f)].size(), 2u);
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(enters[std::to_string(i)], 1) << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(exits[std::to_string(i)], 1) << i;  // still inside cell 4
  // Each cell saw the same contacts from its side, in the same frames.
  for (int i = 0; i < 5; ++i) {
    std::string cell = std::to_string(i);
    std::vector<std::string> fromTrigger;
    for (const auto& e : log.entries)
      if (e.self == "t" && e.other == cell) fromTrigger.push_back(e.kind + "@" + std::to_string(e.frame));
    std::vector<std::string> fromCell;
    for (const auto& e : log.entries)
      if (e.self == cell) fromCell.push_back(e.kind + "@" + std::to_string(e.frame));
    EXPECT_EQ(fromCell, fromTrigger) << cell;
  }
}

TEST_F(PhysicsFixture, ExitsComeFirstThenEntersThenStaysWhenCrossingACellBorder) {
  Row(2);
  // Exactly at the border of cells 0 and 1 (x = 0.5) the trigger overlaps both by a quarter.
  GameObject* t = Box("t", {0.25f, 0}, {0.5f, 0.5f}, true);  // spans 0.0..0.5: its edge only
  loop.RunFrames(1);                                           // touches cell 1, so just cell 0
  t->transform().localPosition.x = 0.5f;                       // straddles the border
  loop.RunFrames(1);
  t->transform().localPosition.x = 0.75f;  // spans 0.5..1.0: only cell 1 again
  loop.RunFrames(1);
  EXPECT_EQ(log.Of("t"), (std::vector<std::string>{"enter:0@1", "enter:1@2", "stay:0@2", "exit:0@3", "stay:1@3"}));
  // Pairs are reported with the older collider's object first.
  EXPECT_EQ(log.entries[0].self, "0");
  EXPECT_EQ(log.entries[1].self, "t");
}

TEST_F(PhysicsFixture, DisabledInactiveAndDestroyedCollidersEndTheirContacts) {
  Row(3);
  GameObject* t0 = Box("t0", {0, 0}, {0.5f, 0.5f}, true);
  GameObject* t1 = Box("t1", {1, 0}, {0.5f, 0.5f}, true);
  GameObject* t2 = Box("t2", {2, 0}, {0.5f, 0.5f}, true);
  loop.RunFrames(1);
  ASSERT_EQ(world.GetSystem<Physics2D>().contactCount(), 3);

  t0->GetComponent<BoxCollider2D>()->SetEnabled(false);
  t1->SetActive(false);
  loop.RunFrames(1);
  // The exit reaches both sides, the inactive object's components included.
  EXPECT_EQ(log.Of("t0").back(), "exit:0@2");
  EXPECT_EQ(log.Of("0").back(), "exit:t0@2");
  EXPECT_EQ(log.Of("t1").back(), "exit:1@2");
  EXPECT_EQ(log.Of("1").back(), "exit:t1@2");

  t0->GetComponent<BoxCollider2D>()->SetEnabled(true);
  loop.RunFrames(1);
  EXPECT_EQ(log.Of("t0").back(), "enter:0@3");

  // An object being destroyed leaves the step of that very frame: the survivor hears of the end
  // then, the dying object is never called again.
  size_t before = log.Of("t2").size();
  world.Destroy(t2);
  EXPECT_EQ(world.GetSystem<Physics2D>().OverlapPoint({2, 0}),
            (std::vector<Collider2D*>{world.Find("2")->GetComponent<BoxCollider2D>()}));
  loop.RunFrames(1);
  EXPECT_EQ(log.Of("2").back(), "exit:t2@4");
  EXPECT_EQ(log.Of("t2").size(), before);
  loop.RunFrames(1);
  EXPECT_EQ(log.Of("2").back(), "exit:t2@4");

  // Destroying only the collider ends it for both sides (both objects live on).
  world.Destroy(t0->GetComponent<BoxCollider2D>());
  loop.RunFrames(1);
  EXPECT_EQ(log.Of("t0").back(), "exit:0@6");
  EXPECT_EQ(log.Of("0").back(), "exit:t0@6");
  EXPECT_EQ(world.GetSystem<Physics2D>().contactCount(), 0);
}

// Triggers t and u lie side by side on cell 0 and the pair (0, t) is delivered before (0, u). While the
// reports of a step are delivered, t's handler switches u off one way or another: u's report of
// that step is held back from both sides, and the ends that follow match what each side heard.
TEST(Physics2DDeliveryTest, AColliderSwitchedOffDuringDeliveryHearsNothingMoreOfThatStep) {
  struct Case {
    const char* name;
    void (*deed)(World&, GameObject& u);
    bool onEnter;  // else on the stay of the second step
    std::vector<std::string> uHeard, cellHeardOfU;
  };
  auto disable = [](World&, GameObject& u) { u.GetComponent<BoxCollider2D>()->SetEnabled(false); };
  auto deactivate = [](World&, GameObject& u) { u.SetActive(false); };
  auto destroy = [](World& w, GameObject& u) { w.Destroy(&u); };
  const std::vector<std::string> none;
  const Case cases[] = {
      {"disabled on enter", disable, true, none, none},
      {"deactivated on enter", deactivate, true, none, none},
      {"destroyed on enter", destroy, true, none, none},
      {"disabled on stay", disable, false, {"enter:0@1", "exit:0@3"}, {"enter:u@1", "exit:u@3"}},
      {"deactivated on stay", deactivate, false, {"enter:0@1", "exit:0@3"}, {"enter:u@1", "exit:u@3"}},
      // The dying object hears nothing more; the cell hears of the end when u is destroyed.
      {"destroyed on stay", destroy, false, {"enter:0@1"}, {"enter:u@1", "exit:u@2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene scene;
    scene.Row(1);
    GameObject* t = scene.Box("t", {-0.25f, 0}, {0.4f, 0.4f}, true);  // t and u do not meet
    GameObject* u = scene.Box("u", {0.25f, 0}, {0.4f, 0.4f}, true);
    auto* deed = t->AddComponent<OnFirstReport>();
    std::function<void()> run = [&scene, u, &c] { c.deed(scene.world, *u); };
    (c.onEnter ? deed->onEnter : deed->onStay) = run;
    scene.loop.RunFrames(3);
    EXPECT_EQ(scene.log.Of("u"), c.uHeard);
    std::vector<std::string> cellHeardOfU;
    for (const std::string& e : scene.log.Of("0"))
      if (e.find(":u@") != std::string::npos) cellHeardOfU.push_back(e);
    EXPECT_EQ(cellHeardOfU, c.cellHeardOfU);
    EXPECT_EQ(scene.world.GetSystem<Physics2D>().contactCount(), 1);  // (0, t) lives on
  }
}

TEST_F(PhysicsFixture, OnlyPairsWithATriggerOnSeparateBodiesAndAllowedLayersTouch) {
  Box("a", {0, 0}, {1, 1}, false);
  Box("b", {0.2f, 0}, {1, 1}, false);                 // two solid boxes: no report
  GameObject* piece = Box("piece", {5, 0}, {2, 2}, false);
  GameObject* cell0 = Box("cell0", {0, 0}, {0.5f, 0.5f}, true);
  cell0->transform().SetParent(&piece->transform(), false);  // its own piece's grab box: no report
  loop.RunFrames(1);
  EXPECT_TRUE(log.entries.empty());

  GameObject* board = Box("board", {5, 0}, {1, 1}, false);
  board->SetLayer("Board");
  cell0->SetLayer("Piece");
  world.GetSystem<Physics2D>().SetLayerCollision("Piece", "Board", false);
  EXPECT_FALSE(world.GetSystem<Physics2D>().GetLayerCollision("Board", "Piece"));
  loop.RunFrames(1);
  EXPECT_TRUE(log.entries.empty());
  world.GetSystem<Physics2D>().SetLayerCollision("Board", "Piece", true);
  loop.RunFrames(1);
  EXPECT_EQ(log.Of("cell0"), (std::vector<std::string>{"enter:board@3"}));
}

TEST_F(PhysicsFixture, ScaleAndQuarterTurnsShapeTheWorldBoxAndPointQueries) {
  GameObject* g = Box("g", {1, 1}, {2, 1}, true);
  g->transform().localScale = {2, 1, 1};
  auto* c = g->GetComponent<BoxCollider2D>();
  c->offset = {0.5f, 0};
  Bounds b = c->worldBounds();
  EXPECT_NEAR(b.center.x, 2, 1e-5f);
  EXPECT_NEAR(b.size.x, 4, 1e-5f);
  EXPECT_NEAR(b.size.y, 1, 1e-5f);
  g->transform().localEulerAngles.z = 90;
  b = c->worldBounds();
  EXPECT_NEAR(b.center.y, 2, 1e-5f);
  EXPECT_NEAR(b.size.x, 1, 1e-5f);
  EXPECT_NEAR(b.size.y, 4, 1e-5f);

  auto& physics = world.GetSystem<Physics2D>();
  EXPECT_EQ(physics.OverlapPoint({1.2f, 3.9f}), (std::vector<Collider2D*>{c}));
  EXPECT_TRUE(physics.OverlapPoint({2, 1}).empty());
  c->SetEnabled(false);
  EXPECT_TRUE(physics.OverlapPoint({1.2f, 3.9f}).empty());
}

// Each case moves a trigger (local x = 5 under a parent under a grandparent, all at the origin)
// onto a cell after a step has seen it elsewhere: the world box must follow every way there.
TEST(Physics2DMovesTest, ContactsAndPointQueriesFollowEveryChangeThatMovesACollider) {
  struct Case {
    const char* name;
    Vec2 cellAt;
    bool stillOverOldSpot;
    void (*move)(World&, GameObject& grand, GameObject& parent, GameObject& trigger);
  };
  const Case cases[] = {
      {"parent moved", {0, 0}, false, [](World&, GameObject&, GameObject& p, GameObject&) { p.transform().localPosition.x = -5; }},
      {"grandparent moved", {0, 0}, false, [](World&, GameObject& g, GameObject&, GameObject&) { g.transform().localPosition.x = -5; }},
      {"grandparent turned", {0, 5}, false, [](World&, GameObject& g, GameObject&, GameObject&) { g.transform().localEulerAngles.z = 90; }},
      {"parent scaled", {10, 0}, false, [](World&, GameObject&, GameObject& p, GameObject&) { p.transform().localScale = {2, 2, 1}; }},
      {"moved under another parent", {0, 0}, false,
       [](World& w, GameObject&, GameObject&, GameObject& t) {
         GameObject* other = w.CreateGameObject("other");
         other->transform().localPosition.x = -5;
         t.transform().SetParent(&other->transform(), false);
       }},
      {"offset changed", {0, 0}, false, [](World&, GameObject&, GameObject&, GameObject& t) { t.GetComponent<BoxCollider2D>()->offset = {-5, 0}; }},
      {"size changed", {0, 0}, true, [](World&, GameObject&, GameObject&, GameObject& t) { t.GetComponent<BoxCollider2D>()->size = {12, 1}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    platform::HeadlessLoop loop{world};
    GameObject* cell = world.CreateGameObject("cell");
    cell->transform().localPosition = {c.cellAt.x, c.cellAt.y, 0};
    auto* cellBox = cell->AddComponent<BoxCollider2D>();
    GameObject* grand = world.CreateGameObject("grand");
    GameObject* parent = world.CreateGameObject("parent", &grand->transform());
    GameObject* trigger = world.CreateGameObject("trigger", &parent->transform());
    trigger->transform().localPosition.x = 5;
    auto* triggerBox = trigger->AddComponent<BoxCollider2D>();
    triggerBox->isTrigger = true;
    auto& physics = world.GetSystem<Physics2D>();
    loop.RunFrames(2);
    ASSERT_FALSE(physics.IsTouching(*cellBox, *triggerBox));
    ASSERT_EQ(physics.OverlapPoint(c.cellAt), (std::vector<Collider2D*>{cellBox}));

    c.move(world, *grand, *parent, *trigger);
    EXPECT_EQ(physics.OverlapPoint(c.cellAt), (std::vector<Collider2D*>{cellBox, triggerBox}));
    loop.RunFrames(1);
    EXPECT_TRUE(physics.IsTouching(*cellBox, *triggerBox));
    EXPECT_EQ(physics.OverlapPoint({5, 0}).size(), c.stillOverOldSpot ? 1u : 0u);
  }
}

// Boxes on a quarter-unit grid jump about every step (so the last step's order is of little use
// on some steps and exact on others); the contacts must always be every pair with a trigger whose
// boxes overlap on both axes.
TEST_F(PhysicsFixture, ContactsMatchEveryOverlappingPairWhileBoxesJumpAbout) {
  constexpr int kBoxes = 24;
  std::vector<GameObject*> boxes;
  for (int i = 0; i < kBoxes; ++i) boxes.push_back(Box("b" + std::to_string(i), {0, 0}, {1, 1}, i % 3 == 0));
  uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
  };
  auto& physics = world.GetSystem<Physics2D>();
  for (int step = 0; step < 60; ++step) {
    // Every fourth step nothing moves; otherwise some or all boxes jump.
    if (step % 4 != 3) {
      int movers = step % 4 == 0 ? kBoxes : 3;
      for (int m = 0; m < movers; ++m) {
        GameObject* g = boxes[static_cast<size_t>(next(kBoxes))];
        g->transform().localPosition = {next(24) * 0.25f, next(8) * 0.25f, 0};
      }
    }
    loop.RunFrames(1);
    int expected = 0;
    for (int i = 0; i < kBoxes; ++i) {
      for (int j = i + 1; j < kBoxes; ++j) {
        auto* a = boxes[static_cast<size_t>(i)]->GetComponent<BoxCollider2D>();
        auto* b = boxes[static_cast<size_t>(j)]->GetComponent<BoxCollider2D>();
        Vec3 pa = a->transform().localPosition, pb = b->transform().localPosition;
        bool overlap = std::abs(pa.x - pb.x) < 1 && std::abs(pa.y - pb.y) < 1;
        bool touches = overlap && (a->isTrigger || b->isTrigger);
        expected += touches ? 1 : 0;
        EXPECT_EQ(physics.IsTouching(*a, *b), touches) << "step " << step << " pair " << i << "," << j;
      }
    }
    EXPECT_EQ(physics.contactCount(), expected) << "step " << step;
  }
}
