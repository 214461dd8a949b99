#pragma once
// Builders for the square-piece and drag tests: a headless world with a screen, a camera and the
// drag controller, pieces made through InputShapScript::Init from plain cell objects, fingers
// through the engine's input queue, and a 10 x 10 board when the board code can build one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/InputEvent.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/input/ShapeDragController.h"
#include "game/pieces/ShapeData.h"
#include "platform/headless/HeadlessLoop.h"

namespace square_test {

inline engine::SpritePtr UnitSprite(const char* name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  sprite->pixelWidth = sprite->pixelHeight = sprite->pixelsPerUnit = 100;  // one world unit
  return sprite;
}

struct SquarePieceFixture : ::testing::Test {
  engine::World world;
  platform::HeadlessLoop loop{world};
  Vantile::ShapeDragController* controller = nullptr;
  GridManagerScript* board = nullptr;
  engine::SpritePtr blockSprite = UnitSprite("block");

  // 1080 x 1920 pixels seen by a camera 9.6 units high: 100 pixels per unit, screen centre at the origin.
  void SetUp() override {
    world.GetSystem<engine::Screen>().SetSize(1080, 1920);
    world.GetSystem<engine::EventSystem>();
    engine::GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
  }
  void AddController() {
    controller = world.CreateGameObject("DragController")->AddComponent<Vantile::ShapeDragController>();
  }

  // A piece whose cell i sits at local (a, -b) of its structure entry; cell 0 carries the trigger.
  InputShapScript* MakePiece(const std::string& name, std::vector<Vantile::Vector2Int> cells, engine::Vec3 at,
                             bool rotatable = false, bool symmetrical = false) {
    engine::GameObject* root = world.CreateGameObject(name);
    root->transform().SetPosition(at);
    root->AddComponent<engine::BoxCollider2D>();
    auto* piece = root->AddComponent<InputShapScript>();
    std::vector<engine::Ref<Vantile::ShapeScript>> blocks;
    for (size_t i = 0; i < cells.size(); ++i) {
      engine::GameObject* cell = world.CreateGameObject(name + "/" + std::to_string(i), &root->transform());
      cell->transform().localPosition = {static_cast<float>(cells[i].x), static_cast<float>(-cells[i].y), 0};
      cell->AddComponent<engine::SpriteRenderer>()->sprite = blockSprite;
      if (i == 0) cell->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
      blocks.emplace_back(cell->AddComponent<Vantile::ShapeScript>());
    }
    Vantile::Shapes::ShapeData data;
    data.shapeName = name;
    data.shapeTag = name;
    data.isRotatable = rotatable;
    data.symmetrical = symmetrical;
    data.shapeCellStructure = std::move(cells);
    piece->Init(data, blocks);
    root->transform().localScale = engine::Vec3::One() * piece->startScale;
    return piece;
  }

  // The 10 x 10 board, cells one unit wide with (0, 0) at (-4.5, -4.5); nullptr while the board
  // code cannot build it yet.
  GridManagerScript* MakeBoard() {
    engine::GameObject* object = world.CreateGameObject("Board");
    board = object->AddComponent<GridManagerScript>();
    engine::SpritePtr cellSprite = UnitSprite("cell");
    board->cellPrefab = [cellSprite](engine::World& w, engine::Transform* parent) {
      engine::GameObject* cell = w.CreateGameObject("cell", parent);
      cell->SetTag("box");
      cell->AddComponent<engine::SpriteRenderer>()->sprite = cellSprite;
      cell->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
      cell->AddComponent<CellScript>();
      return cell;
    };
    board->CreateSquareGrid(10, 10);
    board->InitCellDiameterProperty();
    if (GridManagerScript::Instance() != board || board->GetCellGridValue({0, 0}) == nullptr ||
        board->GetClearanceGridValue({-1, 0}) != -1)
      return nullptr;
    return board;
  }

  void Touch(int finger, engine::TouchPhase phase, engine::Vec2 at) {
    engine::InputEvent e;
    e.fingerId = finger;
    e.phase = phase;
    e.position = at;
    world.GetSystem<engine::Input>().Enqueue(e);
  }
  void Press(int finger, engine::Vec2 at) { Touch(finger, engine::TouchPhase::Began, at); }
  void MoveTo(int finger, engine::Vec2 at) { Touch(finger, engine::TouchPhase::Moved, at); }
  void Lift(int finger, engine::Vec2 at) { Touch(finger, engine::TouchPhase::Ended, at); }
  void Frames(int n) { loop.RunFrames(n); }

  // Screen pixels of a world point (100 px per unit around the screen centre).
  static engine::Vec2 ScreenOf(float wx, float wy) { return {540 + wx * 100, 960 + wy * 100}; }
};

}  // namespace square_test
