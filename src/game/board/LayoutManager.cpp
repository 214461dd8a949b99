#include "game/board/LayoutManager.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/board/GridOutline.h"
#include "game/pieces/ShapeManagerScript.h"

namespace Vantile::Managers {

// A first, simple layout: the screen below a fixed header share is split into a board band and a
// tray band (10 : 5); the board frame is scaled to fill its band without passing 94 % of the
// screen width, and the tray follows the same scale. Safe areas and the banner come later.
void LayoutManager::Awake() { _instance = this; }

void LayoutManager::CalculateLayoutDimensions() {
  engine::Camera* cam = engine::Camera::main();
  GridOutline* outline = GridOutline::Instance();
  if (cam == nullptr || outline == nullptr) return;
  const engine::Vec2 frame = outline->GridOutlineBoundsSize();
  if (frame.x <= 0 || frame.y <= 0) return;

  _screenHeightWorld = 2 * cam->orthographicSize;
  _headerHeightWorld = _screenHeightWorld * kHeaderShare;
  const float unit = (_screenHeightWorld - _headerHeightWorld) / (kGridBand + kTrayBand);
  _gridBandHeightWorld = unit * kGridBand;
  _trayBandHeightWorld = unit * kTrayBand;
  const float byWidth = kMaxWidthShare * _screenHeightWorld * cam->aspect() * (frame.y / frame.x);
  _gridScale = std::min(_gridBandHeightWorld, byWidth) / frame.y;
}

void LayoutManager::RebuildLayout() {
  GridOutline* outline = GridOutline::Instance();
  if (outline == nullptr || _screenHeightWorld <= 0) return;
  engine::Transform& frame = outline->transform();
  frame.localScale = frame.localScale * _gridScale;
  engine::Vec3 p = frame.position();
  p.y = _screenHeightWorld / 2 - (_headerHeightWorld + _gridBandHeightWorld / 2);
  frame.SetPosition(p);

  if (auto* tray = ShapeManagerScript::Instance()) {
    engine::Transform& t = tray->transform();
    t.localScale = t.localScale * _gridScale;
    if (auto* zone = tray->grabZone.Get()) {
      engine::Vec3 z = zone->transform().position();
      z.y = _trayBandHeightWorld / 2 - _screenHeightWorld / 2;
      zone->transform().SetPosition(z);
    }
  }
}

void LayoutManager::UpdateLayout() {
  CalculateLayoutDimensions();
  RebuildLayout();
}

}  // namespace Vantile::Managers
