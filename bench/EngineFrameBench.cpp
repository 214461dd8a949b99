// The cost of one engine frame (World::Step) with a busy scene: 1,000 objects each running a
// looping move tween, and 1,000 routines that stay suspended (half waiting seconds, half waiting
// on a condition). The frame budget for this part of the engine is 0.1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Tweens.h"
#include "engine/World.h"
#include "platform/headless/HeadlessLoop.h"

namespace {

using namespace engine;

class Waiter : public Component {
 public:
  Routine WaitLong() { co_await WaitSeconds(1000); }
  Routine WaitFlag() {
    co_await WaitUntil([this] { return released; });
  }
  bool released = false;
};

struct BusyScene {
  World world;

  BusyScene(int objects, int routines, bool withTweens) {
    for (int i = 0; i < objects; ++i) {
      GameObject* g = world.CreateGameObject(std::to_string(i));
      auto* waiter = g->AddComponent<Waiter>();
      if (i < routines) waiter->StartRoutine(i % 2 == 0 ? waiter->WaitLong() : waiter->WaitFlag());
      if (withTweens) {
        g->transform().localPosition = {static_cast<float>(i % 40), static_cast<float>(i / 40), 0};
        Tweens::DOMove(g->transform(), g->transform().localPosition + Vec3{0.5f, 0.25f, 0}, 0.3f + 0.001f * (i % 100))
            .SetEase(Ease::InOutQuad)
            .SetLoops(-1, LoopType::Yoyo);
      }
    }
    world.Step(platform::HeadlessLoop::kFrameSeconds);  // the first frame runs every Start
  }
};

void StepFrame(benchmark::State& state, int objects, int routines, bool withTweens) {
  BusyScene scene(objects, routines, withTweens);
  for (auto _ : state) scene.world.Step(platform::HeadlessLoop::kFrameSeconds);
  state.counters["tweens"] = withTweens ? objects : 0;
  state.counters["routines"] = static_cast<double>(scene.world.routines().Count());
}

void BM_WorldStep_1000Tweens_1000Routines(benchmark::State& state) { StepFrame(state, 1000, 1000, true); }
void BM_WorldStep_1000Tweens(benchmark::State& state) { StepFrame(state, 1000, 0, true); }
void BM_WorldStep_1000Routines(benchmark::State& state) { StepFrame(state, 1000, 1000, false); }
void BM_WorldStep_1000IdleComponents(benchmark::State& state) { StepFrame(state, 1000, 0, false); }

}  // namespace

BENCHMARK(BM_WorldStep_1000Tweens_1000Routines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldStep_1000Tweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldStep_1000Routines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldStep_1000IdleComponents)->Unit(benchmark::kMicrosecond);
