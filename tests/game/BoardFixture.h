#pragma once
// Builders for the boards that tests and benchmarks run on: named sprites, the two cell templates
// (a full one with a hint picture, and a bare one that only holds a value) and a bare 10x10 board.
// Plain functions without GoogleTest, so the benchmarks build the very boards the tests check.
#include <memory>
#include <string>

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"

namespace testutil {

// A sprite told apart from others by its name only.
inline engine::SpritePtr NamedSprite(const std::string& name) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = name;
  return s;
}

// A board cell as the scene's cell template builds it: tagged "box", a picture and a collider, and
// a hint picture on a child that the cell shows and hides.
inline engine::GameObject* MakeBoardCell(engine::World& w, engine::Transform* parent) {
  engine::GameObject* go = w.CreateGameObject("cell", parent);
  go->SetTag("box");
  go->AddComponent<engine::SpriteRenderer>()->sprite = NamedSprite("cell");
  go->AddComponent<engine::BoxCollider2D>();
  engine::GameObject* hint = w.CreateGameObject("hint", &go->transform());
  auto* hintPicture = hint->AddComponent<engine::SpriteRenderer>();
  hintPicture->sprite = NamedSprite("hint");
  go->AddComponent<CellScript>()->hintRenderer = hintPicture;
  return go;
}

// A board cell with no more than the board needs to keep its values: a picture and the cell.
inline engine::GameObject* MakeBareBoardCell(engine::World& w, engine::Transform* parent) {
  auto* o = w.CreateGameObject("cell", parent);
  o->AddComponent<engine::SpriteRenderer>();
  o->AddComponent<CellScript>();
  return o;
}

// Sets the board kind and builds a 10x10 board of that kind from bare cells on a new object
// "board". The caller checks that it was built and puts the kind back when done.
inline GridManagerScript* MakeBareBoard(engine::World& world, bool hex) {
  GridManagerScript::SetIsHexGrid(hex);
  auto* grid = world.CreateGameObject("board")->AddComponent<GridManagerScript>();
  grid->cellPrefab = MakeBareBoardCell;
  grid->hexCellPrefab = MakeBareBoardCell;
  if (hex)
    grid->CreateHexGrid(10, 10);
  else
    grid->CreateSquareGrid(10, 10);
  return grid;
}

}  // namespace testutil
