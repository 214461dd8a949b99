#include "driver/ScreenPoints.h"

#include <cmath>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/board/Banner.h"
#include "game/board/CellScript.h"
#include "game/board/LayoutManager.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/input/PieceInputBase.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/scene/ControlRegistry.h"

namespace driver {
namespace {

using json = nlohmann::ordered_json;

json Point(engine::Vec2 p) { return json::array({std::lround(p.x), std::lround(p.y)}); }

}  // namespace

json ScreenPoints(engine::World& world) {
  json out;
  // The screen these points are on, in pixels: a resized window gives the game another one.
  const auto& screen = world.GetSystem<engine::Screen>();
  out["screen"] = json::array({screen.width(), screen.height()});
  json controls = json::object();
  for (const std::string& name : Vantile::Scene::ControlRegistry::Names()) {
    engine::Vec2 p;
    if (Vantile::Scene::ControlRegistry::FindPressPoint(world, name, p)) controls[name] = Point(p);
  }
  out["controls"] = controls;

  engine::Camera* camera = engine::Camera::main(world);
  auto onScreen = [&](const engine::Vec3& w) {
    const engine::Vec3 s = camera->WorldToScreenPoint(w);
    return engine::Vec2{s.x, s.y};
  };
  json tray = json::array();
  json firstCells = json::array();
  auto* shapes = ShapeManagerScript::Instance();
  for (size_t i = 0; i < 3; ++i) {
    engine::GameObject* piece = shapes != nullptr ? shapes->currentShapes[i].Get() : nullptr;
    if (piece == nullptr || camera == nullptr || !piece->activeInHierarchy()) {
      tray.push_back(nullptr);
      firstCells.push_back(nullptr);
      continue;
    }
    engine::Vec3 grab = piece->transform().position();
    if (auto* box = piece->GetComponent<engine::BoxCollider2D>()) grab = box->worldBounds().center;
    tray.push_back(Point(onScreen(grab)));
    const engine::Transform* first = piece->transform().Find("0");
    firstCells.push_back(first != nullptr ? Point(onScreen(first->position())) : json(nullptr));
  }
  out["tray"] = tray;
  // Where each piece's cell 0 is now: a piece in the hand rides above the finger, so a finger
  // aiming at a board cell corrects by the difference.
  out["cell0"] = firstCells;

  json cells = json::array();
  auto* grid = GridManagerScript::Instance();
  if (grid != nullptr && camera != nullptr)
    for (int y = 0; y < grid->GridHeight(); ++y)
      for (int x = 0; x < grid->GridWidth(); ++x)
        if (CellScript* cell = grid->GetCellGridValue({x, y})) {
          const engine::Vec2 p = onScreen(cell->gameObject().transform().position());
          cells.push_back({x, y, std::lround(p.x), std::lround(p.y)});
        }
  out["cells"] = cells;

  // The pictures of a piece in the hand and of the blocks on the board, centre and size in pixels:
  // a held piece should cover exactly the cells it would fill.
  auto box = [&](const engine::SpriteRenderer& r) {
    const engine::Bounds b = r.bounds();
    const engine::Vec2 lo = onScreen(b.min()), hi = onScreen(b.max());
    return json::array({std::lround((lo.x + hi.x) / 2), std::lround((lo.y + hi.y) / 2), std::lround(hi.x - lo.x),
                        std::lround(hi.y - lo.y)});
  };
  json held = json::array();
  for (size_t i = 0; i < 3 && shapes != nullptr && camera != nullptr; ++i) {
    engine::GameObject* piece = shapes->currentShapes[i].Get();
    auto* input = piece != nullptr ? piece->GetComponent<PieceInputBase>() : nullptr;
    if (input == nullptr || !input->isPicked) continue;
    for (const auto& r : input->spriteRenderers)
      if (r) held.push_back(box(*r));
  }
  out["held"] = held;
  json blocks = json::array();
  if (grid != nullptr && camera != nullptr)
    for (int y = 0; y < grid->GridHeight(); ++y)
      for (int x = 0; x < grid->GridWidth(); ++x)
        if (Vantile::ShapeScript* block = grid->GetFittedShapeGridValue({x, y}))
          if (auto* r = block->gameObject().GetComponentInChildren<engine::SpriteRenderer>())
            blocks.push_back(box(*r));
  out["blocks"] = blocks;
  // The header's lower edge: floating texts keep under it.
  const auto* layout = Vantile::Managers::LayoutManager::Instance();
  const engine::RectTransform* header = layout != nullptr ? layout->headerPanel.Get() : nullptr;
  out["headerBottom"] = header != nullptr ? json(std::lround(header->screenRect().yMin())) : json(nullptr);
  // The message banner's plate while it shows: lower left corner and size, in pixels.
  const Vantile::Banner* banner = Vantile::Banner::Live();
  if (banner != nullptr && banner->IsActive()) {
    const engine::Rect r = banner->ScreenRect();
    out["banner"] = json::array({std::lround(r.x), std::lround(r.y), std::lround(r.width), std::lround(r.height)});
  } else {
    out["banner"] = nullptr;
  }
  return out;
}

}  // namespace driver
