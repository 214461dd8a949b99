// The physics step while a piece is dragged over a full board: a 10 x 10 grid of board cell
// colliders, two pieces resting in the tray, and the dragged piece, built as the game builds one
// (a root with the pointer's grab collider, five child cells, cell 0 carrying the trigger that
// finds the board cell under it). The drag moves the piece's root, so every collider of the
// piece moves with it each step, through the transform hierarchy, as under a finger.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/BoxCollider2D.h"
#include "engine/Physics2D.h"
#include "engine/World.h"

namespace {

// A piece as the shape factory makes it: the 5-cell L, cells one unit apart, scaled down in the
// tray. Returns its root.
engine::GameObject* MakePiece(engine::World& world, engine::Vec3 position) {
  engine::GameObject* root = world.CreateGameObject("piece");
  root->transform().localPosition = position;
  root->AddComponent<engine::BoxCollider2D>()->size = {5, 5};
  const float cells[5][2] = {{0, 0}, {0, -1}, {0, -2}, {1, -2}, {2, -2}};
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* cell = world.CreateGameObject("cell", &root->transform());
    cell->transform().localPosition = {cells[i][0], cells[i][1], 0};
    if (i == 0) {
      auto* trigger = cell->AddComponent<engine::BoxCollider2D>();
      trigger->isTrigger = true;
      trigger->size = {0.5f, 0.5f};
    }
  }
  return root;
}

void BM_PhysicsStepDraggedPiece(benchmark::State& state) {
  engine::World world;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      auto* g = world.CreateGameObject("cell");
      g->transform().localPosition = {static_cast<float>(x), static_cast<float>(y), 0};
      g->AddComponent<engine::BoxCollider2D>();
    }
  MakePiece(world, {2, -4, 0})->transform().localScale = {0.6f, 0.6f, 1};
  MakePiece(world, {7, -4, 0})->transform().localScale = {0.6f, 0.6f, 1};
  engine::GameObject* dragged = MakePiece(world, {0, -4, 0});
  auto& physics = world.GetSystem<engine::Physics2D>();
  float t = 0;
  int contacts = 0;
  for (auto _ : state) {
    t += 0.05f;
    dragged->transform().localPosition = {std::fmod(t, 10.0f), std::fmod(t * 0.3f, 10.0f), 0};
    physics.OnPhysics(world);
    contacts += physics.contactCount();
    benchmark::DoNotOptimize(contacts);
  }
  // The trigger does meet the board (a step where it touches nothing would measure less).
  if (contacts == 0) state.SkipWithError("the dragged piece never touched the board");
}
BENCHMARK(BM_PhysicsStepDraggedPiece);

}  // namespace
