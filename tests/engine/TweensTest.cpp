/*
 * Checks the tween helpers by playing them on a headless world and comparing values at chosen
 * frames. The fixture owns one object with its transform; a test starts tweens on it, advances the
 * loop by whole frames and reads back the transform, a component or a local variable. Expected
 * numbers rest on a frame lasting 1/60 s, so 30 frames play a 0.5 s tween to its end. Values met
 * on the way are compared with a tolerance, while many end values must match exactly, because a
 * finished tween has to land on its target or start without rounding drift.
 */
#include "engine/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/Random.h"
#include "engine/TweenManager.h"
#include "engine/World.h"
#include "platform/headless/HeadlessLoop.h"

using namespace engine;

namespace {

// Stand-ins for the renderers: a colour field, colour accessors, an alpha field.
class Tinted : public Component {
 public:
  Color color{1, 0, 0, 1};
};
// Keeps its colour behind a getter and a setter, unlike the public field above, so the same colour
// helpers must compile and work against both shapes.
class TintedByAccessors : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }

 private:
  Color color_{0, 1, 0, 1};
};
class Group : public Component {
 public:
  float alpha = 1;
};

// Members are built in the order declared, and the loop, the manager and the object all come from
// `world`, so `world` has to stay first.
struct TweensFixture : ::testing::Test {
  World world;
  platform::HeadlessLoop loop{world};
  TweenManager& manager = world.GetSystem<TweenManager>();
  GameObject* go = world.CreateGameObject("go");
  Transform& t = go->transform();

  // Runs the tween frame by frame and records `read()` after each frame.
  template <class F>
  std::vector<float> Record(int frames, F read) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
      loop.RunFrames(1);
      // Read after the frame has run, so entry i holds the value at (i + 1) / 60 s: entry 5 is 0.1
      // s, entry 11 is 0.2 s.
      out.push_back(read());
    }
    return out;
  }
};

}  // namespace

TEST_F(TweensFixture, PunchScaleReachesThePunchFirstThenSettlesExactlyOnTheStart) {
  // The axes start unequal, so the exact check at the end would also catch a tween that settles on
  // one uniform scale.
  t.localScale = {1, 2, 1};
  // vibrato 5 over 1.1 s: 11 segments of 0.1 s, the first peak at 0.1 s (frame 6).
  Tween p = Tweens::DOPunchScale(t, {0.4f, 0.4f, 0.4f}, 1.1f, 5, 1);
  auto xs = Record(66, [&] { return t.localScale.x; });
  EXPECT_NEAR(xs[5], 1.4f, 1e-3);
  EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), 1.4f, 1e-3);
  EXPECT_NEAR(xs[11], 1 - 0.4f * 0.9f, 1e-3);  // the first back swing: 9/10 of the punch
  EXPECT_EQ(t.localScale, Vec3(1, 2, 1));     // exactly the start
  EXPECT_FALSE(p.IsActive());
  // Every later swing is smaller than the one before.
  EXPECT_LT(std::abs(xs[17] - 1), std::abs(xs[11] - 1));
}

TEST_F(TweensFixture, ElasticityZeroNeverSwingsBackPastTheStart) {
  Tweens::DOPunchPosition(t, {0, 2, 0}, 1, 4, 0);
  auto ys = Record(60, [&] { return t.localPosition.y; });
  EXPECT_GE(*std::min_element(ys.begin(), ys.end()), 0.0f);
  // Vibrato 4 gives 2 * 4 + 1 = 9 segments, so the peak at 1/9 s falls between frames 6 and 7. The
  // sampled maximum can sit a little under 2, hence the wide tolerance.
  EXPECT_NEAR(*std::max_element(ys.begin(), ys.end()), 2.0f, 0.02f);
  EXPECT_EQ(ys.back(), 0.0f);
}

TEST_F(TweensFixture, PunchCurveShape) {
  EXPECT_EQ(Tweens::PunchCurve(0, 10, 1), 0.0f);
  EXPECT_EQ(Tweens::PunchCurve(1, 10, 1), 0.0f);
  // Vibrato 10 gives 21 segments, so the first peak is at 1/21. At 2/21 comes the first back
  // swing: the decay leaves 19/20 of the punch and elasticity 0.5 halves that, giving -0.475.
  EXPECT_FLOAT_EQ(Tweens::PunchCurve(1.0f / 21, 10, 1), 1.0f);
  EXPECT_FLOAT_EQ(Tweens::PunchCurve(2.0f / 21, 10, 0.5f), -0.5f * 0.95f);
  EXPECT_FLOAT_EQ(Tweens::PunchCurve(0.5f, 0, 1), 1.0f);  // no vibrato: one swing out and back
}

TEST_F(TweensFixture, PunchRotationOnZAndShakeEndOnTheStart) {
  t.localEulerAngles = {0, 0, 30};
  Tweens::DOPunchRotation(t, {0, 0, 25}, 1.2f, 6, 1);
  auto zs = Record(72, [&] { return t.localEulerAngles.z; });
  // The peak is the start plus the punch, 30 + 25 = 55 degrees. With 13 segments in 1.2 s it comes
  // at about 0.092 s, between two frames, so half a degree is allowed.
  EXPECT_NEAR(*std::max_element(zs.begin(), zs.end()), 55.0f, 0.5f);
  EXPECT_EQ(t.localEulerAngles.z, 30.0f);

  t.localPosition = {3, 4, 0};
  Tween shake = Tweens::DOShakePosition(t, 0.5f, 0.3f, 8);
  float furthest = 0;
  for (int i = 0; i < 30; ++i) {
    loop.RunFrames(1);
    // The strength bounds the length of the offset from the start, so the distance is tracked and
    // not each axis by itself.
    furthest = std::max(furthest, Vec3::Distance(t.localPosition, {3, 4, 0}));
  }
  EXPECT_GT(furthest, 0.1f);
  EXPECT_LE(furthest, 0.3f + 1e-4f);
  EXPECT_EQ(t.localPosition, Vec3(3, 4, 0));
}

// The shake's directions follow the seed: the same seed shakes the same way, even later in the
// same process (a second world), and another seed shakes another way.
TEST_F(TweensFixture, AShakeRepeatsWithItsSeedAndDiffersWithAnother) {
  auto shakeWithSeed = [&](uint32_t seed) {
    Random::Seed(seed);
    t.localPosition = {0, 0, 0};
    Tweens::DOShakePosition(t, 0.5f, 0.3f, 8);
    // Folds x and y into one number per frame, so a whole shake can be compared as a single list
    // of floats.
    return Record(30, [&] { return t.localPosition.x + 10 * t.localPosition.y; });
  };
  const auto first = shakeWithSeed(7);
  EXPECT_EQ(shakeWithSeed(8) == first, false);
  // Seed 7 is played again after seed 8 has drawn its own numbers, so a match shows that seeding
  // restarts the sequence and does not carry on from where it was.
  EXPECT_EQ(shakeWithSeed(7), first);
}

TEST_F(TweensFixture, MovesUseWorldOrLocalPositions) {
  GameObject* parent = world.CreateGameObject("parent");
  parent->transform().localPosition = {10, 0, 0};
  parent->transform().localScale = {2, 2, 2};
  t.SetParent(&parent->transform(), false);
  t.localPosition = {1, 1, 0};
  Tweens::DOMove(t, {14, 6, 0}, 0.5f);
  loop.RunFrames(30);
  // The target is in world space, so the parent's offset and scale are taken out: x = (14 - 10) /
  // 2 = 2 and y = 6 / 2 = 3.
  EXPECT_NEAR(t.localPosition.x, 2.0f, 1e-4);
  EXPECT_NEAR(t.localPosition.y, 3.0f, 1e-4);
  // Both tweens run on one transform at the same time, one in world and one in local space. Each
  // must write its own axis only, or it would undo the other's progress.
  Tweens::DOMoveX(t, 10, 0.5f);
  Tweens::DOLocalMoveY(t, -1, 0.5f);
  loop.RunFrames(30);
  EXPECT_NEAR(t.position().x, 10.0f, 1e-4);
  EXPECT_EQ(t.localPosition.y, -1.0f);
  Tweens::DOLocalMove(t, {0, 0, 0}, 0.25f);
  Tweens::DOScale(t, 0.5f, 0.25f);
  loop.RunFrames(15);
  EXPECT_EQ(t.localPosition, Vec3(0, 0, 0));
  EXPECT_EQ(t.localScale, Vec3(0.5f, 0.5f, 0.5f));
}

struct TurnCase {
  float from, to;
  RotateMode mode;
  // Expected angles in degrees after 15 and 30 of the 30 frames. The end is not wrapped into
  // 0..360: going from 10 to 350 the short way is a turn of -20, so it ends on -10.
  float halfway, end;
};

TEST_F(TweensFixture, RotationTakesTheShortestWayUnlessToldOtherwise) {
  const TurnCase cases[] = {
      {10, 350, RotateMode::Fast, 0, -10},         // through 0, not the long way round
      {0, -90, RotateMode::Fast, -45, -90},        // a clockwise quarter turn
      {90, -90, RotateMode::Fast, 0, -90},         // exactly half a turn keeps the asked direction
      {-90, 90, RotateMode::Fast, 0, 90},
      {0, 720, RotateMode::Beyond360, 360, 720},
      {0, 270, RotateMode::Fast, -45, -90},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.to);
    t.localEulerAngles.z = c.from;
    // Linear easing makes the value at frame 15 the plain midpoint of the turn, for example (0 +
    // -90) / 2 = -45.
    Tweens::DOLocalRotateZ(t, c.to, 0.5f, c.mode).SetEase(Ease::Linear);
    loop.RunFrames(15);
    EXPECT_NEAR(t.localEulerAngles.z, c.halfway, 1e-3);
    loop.RunFrames(15);
    EXPECT_NEAR(t.localEulerAngles.z, c.end, 1e-4);
  }
  GameObject* parent = world.CreateGameObject("parent");
  parent->transform().localEulerAngles.z = 45;
  t.SetParent(&parent->transform(), false);
  t.localEulerAngles.z = 0;
  // The angle asked for is in world space; under a parent turned by 45 the local angle has to end
  // on 90 - 45 = 45.
  Tweens::DORotateZ(t, 90, 0.5f);
  loop.RunFrames(30);
  EXPECT_EQ(t.rotationZ(), 90.0f);
  EXPECT_EQ(t.localEulerAngles.z, 45.0f);
}

TEST_F(TweensFixture, ColourAndFadeHelpersFitEachKindOfRenderer) {
  auto* tinted = go->AddComponent<Tinted>();
  auto* accessors = go->AddComponent<TintedByAccessors>();
  auto* group = go->AddComponent<Group>();
  Tweens::DOColor(tinted, Color(0, 0, 1, 1), 0.5f).SetEase(Ease::Linear);
  Tweens::DOFade(*accessors, 0, 0.5f).SetEase(Ease::Linear);
  Tweens::DOFade(group, 0.2f, 0.5f);
  EXPECT_TRUE(manager.IsTweening(tinted));
  EXPECT_TRUE(Tweens::IsTweening(group));
  loop.RunFrames(15);
  EXPECT_NEAR(tinted->color.r, 0.5f, 1e-4);
  EXPECT_NEAR(tinted->color.b, 0.5f, 1e-4);
  EXPECT_NEAR(accessors->color().a, 0.5f, 1e-4);
  EXPECT_EQ(accessors->color().g, 1.0f);  // a fade leaves the other channels alone
  loop.RunFrames(15);
  EXPECT_EQ(tinted->color, Color(0, 0, 1, 1));
  EXPECT_EQ(accessors->color().a, 0.0f);
  EXPECT_EQ(group->alpha, 0.2f);
  Tinted* none = nullptr;
  // A null target yields an inactive tween, so a caller may pass a renderer that is not there.
  EXPECT_FALSE(Tweens::DOFade(none, 1, 1).IsActive());
}

TEST_F(TweensFixture, ToWorksForVec2AndColourAndConvertsTheEndValue) {
  Vec2 v{0, 0};
  Color c = Color::Clear();
  float f = 0;
  Tweens::To(nullptr, [&] { return v; }, [&](Vec2 n) { v = n; }, Vec2{2, 4}, 0.5f).SetEase(Ease::Linear);
  Tweens::To(nullptr, [&] { return c; }, [&](Color n) { c = n; }, Color::White(), 0.5f).SetEase(Ease::Linear);
  // The end value is an int and must convert to the float being tweened. An incremental loop
  // starts where the last one ended, so two loops go 0 to 3 to 6 and need 60 frames, twice as long
  // as the tweens above.
  Tweens::To(nullptr, [&] { return f; }, [&](float n) { f = n; }, 3, 0.5f).SetLoops(2, LoopType::Incremental);
  loop.RunFrames(15);
  EXPECT_NEAR(v.y, 2.0f, 1e-4);
  EXPECT_NEAR(c.a, 0.5f, 1e-4);
  loop.RunFrames(45);
  EXPECT_EQ(v, Vec2(2, 4));
  EXPECT_EQ(c, Color::White());
  EXPECT_EQ(f, 6.0f);
}

TEST_F(TweensFixture, KillAndCompleteByTargetShortcuts) {
  Tweens::DOScale(t, 2, 1).SetLoops(-1, LoopType::Yoyo);
  loop.RunFrames(10);
  // Completing an endless yoyo puts it on its end value, although it would never get there for
  // good by itself.
  EXPECT_EQ(Tweens::Complete(go), 1);
  EXPECT_EQ(t.localScale, Vec3(2, 2, 2));
  Tweens::DOScale(t, 1, 1);
  // A count of 1 shows that the completed tween is gone too. Both were started on the transform
  // yet are found through its game object.
  EXPECT_EQ(Tweens::Kill(go), 1);
  EXPECT_EQ(Tweens::Kill(nullptr), 0);
  EXPECT_FALSE(Tweens::IsTweening(go));
}

TEST_F(TweensFixture, TweensThatEndByThemselvesAreToldFromEndlessLoopsAndFoundByTheTreeTheyPlayOn) {
  GameObject* child = world.CreateGameObject("child", &t);
  // The tree is go, child, grandchild, with `other` outside it. A tween on the grandchild counts
  // under both ancestors, one on the root only under `go`.
  GameObject* grandchild = world.CreateGameObject("grandchild", &child->transform());
  GameObject* other = world.CreateGameObject("other");
  auto* tinted = grandchild->AddComponent<Tinted>();
  struct Case {
    const char* name;
    std::function<Tween()> make;
    bool ends;                       // ends by itself
    // Whether a search from each object should find the tween; these matter only when `ends` is
    // true, as an endless tween is not reported anywhere.
    bool underGo, underChild, underOther;
  };
  const Case cases[] = {
      {"on the root", [&] { return Tweens::DOScale(t, 2, 0.5f); }, true, true, false, false},
      {"on a grandchild's component", [&] { return Tweens::DOColor(*tinted, Color{0, 0, 1, 1}, 0.5f); }, true, true,
       true, false},
      {"a sequence through its part", [&] {
         Sequence s = Sequence::Create(&world);
         s.AppendInterval(0.2f).Append(Tweens::DOScale(child->transform(), 2, 0.5f));
         return Tween(s);
       },
       true, true, true, false},
      {"looping forever", [&] { return Tweens::DOScale(child->transform(), 2, 0.5f).SetLoops(-1, LoopType::Yoyo); },
       false, false, false, false},
      {"a few loops", [&] { return Tweens::DOScale(child->transform(), 2, 0.1f).SetLoops(3); }, true, true, true,
       false},
      {"elsewhere", [&] { return Tweens::DOScale(other->transform(), 2, 0.5f); }, true, false, false, true},
  };
  for (const Case& c : cases) {
    Tween tween = c.make();
    EXPECT_EQ(manager.AnyEndingByItself(), c.ends) << c.name;
    EXPECT_EQ(manager.AnyEndingByItselfUnder(*go), c.ends && c.underGo) << c.name;
    EXPECT_EQ(Tweens::AnyEndingByItselfUnder(*child), c.ends && c.underChild) << c.name;
    EXPECT_EQ(manager.AnyEndingByItselfUnder(*other), c.ends && c.underOther) << c.name;
    // Each case must leave the manager empty, or its tween would answer for the next one.
    tween.Kill();
    EXPECT_FALSE(manager.AnyEndingByItself()) << c.name << ", killed";
  }
  // A tween that ran to its end is no longer there.
  Tweens::DOScale(t, 2, 0.1f);
  loop.RunFrames(10);
  EXPECT_FALSE(manager.AnyEndingByItselfUnder(*go));
}
