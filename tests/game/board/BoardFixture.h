#pragma once
// A board in a headless world, built from plain cell templates (a 1 x 1 world-unit picture, a box
// collider and the tag "box"), with helpers that lay blocks on it the way a drop or a level board
// does and a recorder of the board's events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/base/ConstanceAndTags.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/SceneManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/board/SpecialBlockOverlay.h"
#include "platform/headless/HeadlessLoop.h"

namespace boardtest {

using Vantile::BlockState;
using Vantile::ShapeScript;
using Vantile::Vector2Int;

inline engine::SpritePtr UnitSprite(engine::SpriteShape shape, const std::string& name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  sprite->shape = shape;
  sprite->pixelWidth = 100;
  sprite->pixelHeight = 100;
  sprite->pixelsPerUnit = 100;
  return sprite;
}

// A board cell template: picture, collider, tag and CellScript.
inline engine::World::Builder CellTemplate(bool hex) {
  return [hex](engine::World& world, engine::Transform* parent) {
    engine::GameObject* go = world.CreateGameObject("cell", parent);
    go->SetTag(std::string(ConstanceAndTags::TAG_BOX));
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = UnitSprite(hex ? engine::SpriteShape::Hexagon : engine::SpriteShape::Rect, "cell");
    go->AddComponent<engine::BoxCollider2D>();
    auto* cell = go->AddComponent<CellScript>();
    cell->cellSpriteRenderer = sr;
    return go;
  };
}

// Records the game's log lines.
struct LogRecorder {
  std::vector<std::string> lines;
  int id = 0;
  LogRecorder() {
    id = engine::Log::AddListener([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  }
  ~LogRecorder() { engine::Log::RemoveListener(id); }
  bool Contains(const std::string& text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};

struct BoardFixture : ::testing::Test {
  engine::World world;
  platform::HeadlessLoop loop{world};
  GridManagerScript* board = nullptr;
  std::vector<int64_t> clearedFrames;        // frames in which OnClearedTiles was raised
  std::vector<int64_t> lineFinishedFrames;   // frames of OnLineClearAnimationFinished

  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    engine::GameObject* go = world.CreateGameObject("Board");
    board = go->AddComponent<GridManagerScript>();
    board->cellPrefab = CellTemplate(false);
    board->hexCellPrefab = CellTemplate(true);
    board->OnClearedTiles.Add([this] { clearedFrames.push_back(world.time().frameCount); });
    board->OnLineClearAnimationFinished.Add([this] { lineFinishedFrames.push_back(world.time().frameCount); });
    loop.RunFrames(1);
  }
  void TearDown() override { engine::Log::SetEchoToStderr(true); }

  void BuildSquare() {
    GridManagerScript::SetIsHexGrid(false);
    board->CreateSquareGrid(10, 10);
  }
  void BuildHex() {
    GridManagerScript::SetIsHexGrid(true);
    board->CreateHexGrid(10, 10);
  }

  // A block with its three overlays, as the block template makes it.
  ShapeScript* MakeBlock(int spriteIndex) {
    world.BeginBatch();
    engine::GameObject* go = world.CreateGameObject("block");
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = UnitSprite(engine::SpriteShape::RoundedRect, "block" + std::to_string(spriteIndex));
    auto* block = go->AddComponent<ShapeScript>();
    block->spriteIndex = spriteIndex;
    auto makeOverlay = [&](const char* name, bool explosion) {
      engine::GameObject* o = world.CreateGameObject(name, &go->transform());
      o->AddComponent<engine::SpriteRenderer>()->sprite = UnitSprite(engine::SpriteShape::Rect, name);
      auto* anim = o->AddComponent<engine::Animator>();
      if (explosion)
        SpecialBlockOverlay::AddExplosionClip(*anim);
      else
        SpecialBlockOverlay::AddClearClip(*anim);
      o->AddComponent<SpecialBlockOverlay>();
      o->SetActive(false);
      return o->ref();
    };
    block->iceAnim = makeOverlay("ice", false);
    block->crackedAnim = makeOverlay("cracked", false);
    block->bombAnim = makeOverlay("bomb", true);
    world.EndBatch();
    return block;
  }

  // Lays a block on the cell: the cell is filled and the block entered, then given its state.
  ShapeScript* Place(Vector2Int c, int spriteIndex = 1, BlockState state = BlockState::Normal) {
    ShapeScript* block = MakeBlock(spriteIndex);
    CellScript* cell = board->GetCellGridValue(c);
    EXPECT_NE(cell, nullptr) << c.x << "," << c.y;
    block->transform().SetParent(&board->transform(), false);
    if (cell != nullptr) block->transform().SetPosition(cell->transform().position());
    board->SetClearanceGridValue(c, 1);
    board->SetFittedShapeGridValue(c, block);
    if (state != BlockState::Normal) block->UpdateState(state);
    return block;
  }

  void PlaceAll(const std::vector<Vector2Int>& cells) {
    for (Vector2Int c : cells) Place(c);
  }

  static std::vector<Vector2Int> SquareRow(int y, int skipX = -1) {
    std::vector<Vector2Int> out;
    for (int x = 0; x < 10; ++x)
      if (x != skipX) out.push_back({x, y});
    return out;
  }
  static std::vector<Vector2Int> SquareColumn(int x, int skipY = -1) {
    std::vector<Vector2Int> out;
    for (int y = 0; y < 10; ++y)
      if (y != skipY) out.push_back({x, y});
    return out;
  }

  // Runs frames until the board raised OnClearedTiles (or 5 seconds passed).
  void RunClear() {
    size_t before = clearedFrames.size();
    loop.RunUntil([&] { return clearedFrames.size() > before; }, 300);
  }
  // Lets every removal animation end and the destroyed objects go.
  void Settle() { loop.RunFrames(60); }
};

}  // namespace boardtest
