// The physics step with a full board's worth of colliders: a 10 x 10 grid of cells, three tray
// pieces of up to nine cells, and one moving trigger.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/BoxCollider2D.h"
#include "engine/Physics2D.h"
#include "engine/World.h"

namespace {

void BM_PhysicsStep150Colliders(benchmark::State& state) {
  engine::World world;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      auto* g = world.CreateGameObject("cell");
      g->transform().localPosition = {static_cast<float>(x), static_cast<float>(y), 0};
      g->AddComponent<engine::BoxCollider2D>();
    }
  for (int i = 0; i < 49; ++i) {
    auto* g = world.CreateGameObject("piece");
    g->transform().localPosition = {static_cast<float>(i % 7) * 0.5f, -3.0f - static_cast<float>(i / 7), 0};
    g->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
  }
  auto* trigger = world.CreateGameObject("trigger");
  auto* c = trigger->AddComponent<engine::BoxCollider2D>();
  c->isTrigger = true;
  c->size = {0.5f, 0.5f};
  auto& physics = world.GetSystem<engine::Physics2D>();
  float t = 0;
  for (auto _ : state) {
    t += 0.05f;
    trigger->transform().localPosition = {std::fmod(t, 10.0f), std::fmod(t * 0.3f, 10.0f), 0};
    physics.OnPhysics(world);
    benchmark::DoNotOptimize(physics.contactCount());
  }
}
BENCHMARK(BM_PhysicsStep150Colliders);

}  // namespace
