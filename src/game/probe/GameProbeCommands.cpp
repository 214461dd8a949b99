// The probe's answers to where a finger goes, and the driver's set-up commands, made through the
// board's and tray's own operations.
#include <charconv>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/input/ShapeDragController.h"
#include "game/pieces/ShapeData.h"
#include "game/pieces/ShapeFactory.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/probe/GameProbe.h"
#include "game/scene/ControlRegistry.h"
#include "game/scene/SceneSetup.h"

namespace Vantile::Probe {
namespace {

using Vantile::Scene::SceneSetup;

// Empty only when there is no main camera. The depth is dropped and no range is checked, so a
// point outside the view still gives coordinates.
std::optional<engine::Vec2> OnScreen(engine::World& world, const engine::Vec3& point) {
  engine::Camera* camera = engine::Camera::main(world);
  if (camera == nullptr) return std::nullopt;
  const engine::Vec3 s = camera->WorldToScreenPoint(point);
  return engine::Vec2{s.x, s.y};
}

}  // namespace

bool GameProbe::FindPressPoint(engine::World& world, const std::string& control, engine::Vec2& point) {
  return Scene::ControlRegistry::FindPressPoint(world, control, point);
}

std::vector<std::string> GameProbe::ControlNames() { return Scene::ControlRegistry::Names(); }

// Stricter than CanDrag: the screen must be "game" and the board must have a width, so a grid
// object with no columns yet does not count.
bool GameProbe::GameOnScreen() {
  GridManagerScript* grid = GridManagerScript::Instance();
  return Screen() == "game" && ShapeManagerScript::Instance() != nullptr && grid != nullptr && grid->GridWidth() > 0;
}

// Neither the screen name nor the board's size is looked at, so this can be true while
// GameOnScreen is false. The camera is required because without one OnScreen can give no point to
// press or drop on.
bool GameProbe::CanDrag(engine::World& world) {
  return ShapeManagerScript::Instance() != nullptr && GridManagerScript::Instance() != nullptr &&
         engine::Camera::main(world) != nullptr;
}

// A missing tray, a slot outside 0 to 2, an empty slot and an inactive piece all give the same
// empty reference. The range test has to come before the index: cast to size_t, -1 would become a
// huge offset.
engine::Ref<engine::GameObject> GameProbe::TrayPiece(int slot) {
  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  if (tray == nullptr || slot < 0 || slot > 2) return {};
  engine::GameObject* piece = tray->currentShapes[static_cast<size_t>(slot)].Get();
  if (piece == nullptr || !piece->activeInHierarchy()) return {};
  return engine::Ref<engine::GameObject>(piece);
}

// The centre of the collider's box is preferred to the pivot, which need not lie inside the box; a
// piece without a collider falls back to its pivot.
std::optional<engine::Vec2> GameProbe::GrabPoint(engine::World& world, const engine::GameObject& piece) {
  engine::Vec3 grab = piece.transform().position();
  if (auto* box = piece.GetComponent<engine::BoxCollider2D>()) grab = box->worldBounds().center;
  return OnScreen(world, grab);
}

// The child is found by its name "0". Unlike GrabPoint there is no fallback to the piece's own
// position, so a piece without that child gives no point.
std::optional<engine::Vec2> GameProbe::FirstCellPoint(engine::World& world, const engine::GameObject& piece) {
  const engine::Transform* first = piece.transform().Find("0");
  if (first == nullptr) return std::nullopt;
  return OnScreen(world, first->position());
}

std::optional<engine::Vec2> GameProbe::CellPoint(engine::World& world, Vector2Int cell) {
  GridManagerScript* grid = GridManagerScript::Instance();
  CellScript* target = grid != nullptr ? grid->GetCellGridValue(cell) : nullptr;
  if (target == nullptr) return std::nullopt;
  return OnScreen(world, target->gameObject().transform().position());
}

bool GameProbe::Dragging() {
  auto* drag = ShapeDragController::Instance();
  return drag != nullptr && drag->IsDragging();
}

std::string GameProbe::DebugBoard(engine::World& world, Vector2Int cell, int sprite, int state) {
  return SceneSetup::PutDebugBlock(world, cell, sprite, state);
}

// An empty string means success, as in DebugTray. Coordinates of the box that have no cell are
// skipped by the null test.
std::string GameProbe::DebugClear(engine::World& world) {
  GridManagerScript* grid = GridManagerScript::Instance();
  if (grid == nullptr) return "no board";
  for (int y = 0; y < grid->GridHeight(); ++y)
    for (int x = 0; x < grid->GridWidth(); ++x)
      if (grid->GetCellGridValue({x, y}) != nullptr) SceneSetup::PutDebugBlock(world, {x, y}, 0, 0);
  return {};
}

// Bad requests are refused before the slot is touched, so they leave the tray as it was. Only a
// null from GetShapeNamed comes later, when the old piece is already gone.
std::string GameProbe::DebugTray(engine::World& world, int slot, const std::string& name) {
  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  auto* factory = Shapes::ShapeFactory::Instance();
  if (tray == nullptr || factory == nullptr) return "no game running";
  if (slot < 0 || slot > 2) return "slot must be 0, 1 or 2";
  std::string shapeName = name;
  // "#12" picks catalogue entry 12, counted from 0; any other text is taken as a shape name.
  if (!name.empty() && name[0] == '#') {
    int index = -1;
    auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), index);
    // The whole text after '#' must be one number: "#" alone fails on size, "#7x" stops before the
    // end, and a number too large for int sets ec. "#-1" does parse and is refused by the range
    // test below.
    if (name.size() < 2 || ec != std::errc() || end != name.data() + name.size()) return "not an entry number";
    const auto& entries = factory->ShapesData();
    if (index < 0 || index >= static_cast<int>(entries.size()))
      return "the catalogue has " + std::to_string(entries.size()) + " entries";
    shapeName = entries[static_cast<size_t>(index)].shapeName;
  }
  if (!tray->CanCreateShapeNamed(shapeName)) return "no such shape in the catalogue";
  // The old piece leaves play at once: a destroyed object lives to the end of the next frame, and
  // its grab collider would take the next press meant for the new piece.
  if (engine::GameObject* old = tray->currentShapes[static_cast<size_t>(slot)].Get()) {
    old->SetActive(false);
    world.Destroy(old);
  }
  // The destroyed object still exists for now, so the slot is emptied by hand; if no new piece is
  // made, it stays empty and does not point at the old one.
  tray->currentShapes[static_cast<size_t>(slot)] = nullptr;
  tray->ResetFreePos(slot);
  engine::GameObject* piece = tray->GetShapeNamed(shapeName, false);
  if (piece == nullptr) return "the pool made no piece";
  SceneSetup::ColourAsDealt(*piece);
  tray->SetCurShape(piece, slot);
  return {};
}

void GameProbe::TurnTrayPiece(int slot, int turns) {
  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  if (tray == nullptr || slot < 0 || slot > 2 || turns <= 0) return;
  engine::GameObject* piece = tray->currentShapes[static_cast<size_t>(slot)].Get();
  if (piece == nullptr) return;
  // Whole rounds drop out: 6 turns become 2 quarter turns. A HexaInputShapeScript piece has only a
  // half turn, so 3 turns flip it once and 2 leave it alone. Since turns is above 0 here, neither
  // remainder can be negative.
  if (auto* s = piece->GetComponent<InputShapScript>()) s->RotateClockwise90DegreesInstantly(turns % 4);
  else if (auto* h = piece->GetComponent<HexaInputShapeScript>(); h != nullptr && turns % 2 == 1)
    h->RotateClockwise180DegreesInstantly();
}

// A step of its own: neither DebugTray nor TurnTrayPiece calls CheckShapeFits itself. A bad slot
// or a missing tray is ignored silently.
void GameProbe::CheckTrayPieceFits(int slot) {
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance(); tray != nullptr && slot >= 0 && slot <= 2)
    tray->CheckShapeFits(slot);
}

}  // namespace Vantile::Probe
