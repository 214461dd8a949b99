#include "driver/ScreenPoints.h"

#include <cmath>

#include "engine/Screen.h"
#include "engine/World.h"
#include "game/probe/GameProbe.h"

namespace driver {
namespace {

using json = nlohmann::ordered_json;

// Rounds to the nearest whole pixel, halves away from zero: 10.5 becomes 11.
json Point(engine::Vec2 p) { return json::array({std::lround(p.x), std::lround(p.y)}); }

}  // namespace

json ScreenPoints(engine::World& world) {
  json out;
  // The screen these points are on, in pixels: a resized window gives the game another one.
  const auto& screen = world.GetSystem<engine::Screen>();
  out["screen"] = json::array({screen.width(), screen.height()});
  json controls = json::object();
  using Vantile::Probe::GameProbe;
  for (const std::string& name : GameProbe::ControlNames()) {
    engine::Vec2 p;
    if (GameProbe::FindPressPoint(world, name, p)) controls[name] = Point(p);
  }
  out["controls"] = controls;

  json tray = json::array();
  json firstCells = json::array();
  for (int i = 0; i < 3; ++i) {
    engine::Ref<engine::GameObject> piece = GameProbe::TrayPiece(i);
    const auto grab = piece ? GameProbe::GrabPoint(world, *piece.Get()) : std::nullopt;
    if (!grab) {
      tray.push_back(nullptr);
      firstCells.push_back(nullptr);
      continue;
    }
    tray.push_back(Point(*grab));
    const auto first = GameProbe::FirstCellPoint(world, *piece.Get());
    firstCells.push_back(first ? Point(*first) : json(nullptr));
  }
  out["tray"] = tray;
  // Where each piece's cell 0 is now: a piece in the hand rides above the finger, so a finger
  // aiming at a board cell corrects by the difference.
  out["cell0"] = firstCells;

  json cells = json::array();
  if (const auto board = GameProbe::Board())
    for (const auto& cell : *board)
      if (const auto p = GameProbe::CellPoint(world, {cell.x, cell.y}))
        cells.push_back({cell.x, cell.y, std::lround(p->x), std::lround(p->y)});
  out["cells"] = cells;
  return out;
}

}  // namespace driver
