#include "driver/ScreenPoints.h"

#include <cmath>

#include "engine/Screen.h"
#include "engine/World.h"
#include "game/probe/GameProbe.h"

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

  // The pictures of a piece in the hand and of the blocks on the board, centre and size in pixels:
  // a held piece should cover exactly the cells it would fill.
  auto box = [](const engine::Rect& r) {
    return json::array({std::lround(r.x + r.width / 2), std::lround(r.y + r.height / 2), std::lround(r.width),
                        std::lround(r.height)});
  };
  json held = json::array();
  for (const engine::Rect& r : GameProbe::HeldPieceBoxes(world)) held.push_back(box(r));
  out["held"] = held;
  json blocks = json::array();
  for (const engine::Rect& r : GameProbe::BoardBlockBoxes(world)) blocks.push_back(box(r));
  out["blocks"] = blocks;
  // The header's lower edge: floating texts keep under it.
  const auto header = GameProbe::HeaderBottom();
  out["headerBottom"] = header ? json(std::lround(*header)) : json(nullptr);
  // The message banner's plate while it shows: lower left corner and size, in pixels.
  if (const auto r = GameProbe::BannerRect())
    out["banner"] = json::array({std::lround(r->x), std::lround(r->y), std::lround(r->width), std::lround(r->height)});
  else
    out["banner"] = nullptr;
  return out;
}

}  // namespace driver
