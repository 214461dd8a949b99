#include "game/board/LayoutManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/base/ScreenSafeArea.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/GridOutline.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/services/GoogleAdsManager.h"
#include "game/ui/GameUtils.h"

namespace Vantile::Managers {

void LayoutManager::Awake() { _instance = this; }

// Holds the screen size, safe area and camera size that the layout is computed from; a difference
// in one of them triggers a new layout.
LayoutManager::ScreenKey LayoutManager::CurrentScreen() const {
  const engine::Screen& screen = world().GetSystem<engine::Screen>();
  const engine::Camera* camera = cam.Get();
  return {screen.width(), screen.height(), UI::ScreenSafeArea::SafeRectOf(world()),
          camera != nullptr ? camera->orthographicSize : 0};
}

void LayoutManager::CalculateLayoutDimensions() {
  engine::Camera* camera = cam.Get();
  GridOutline* outline = gridOutline.Get();
  const engine::Screen& screen = world().GetSystem<engine::Screen>();
  if (camera == nullptr || outline == nullptr || screen.height() <= 0) return;
  const engine::Vec2 frame = outline->GridOutlineBoundsSize();
  // An undrawn outline measures zero and would cause a division by zero below. Returning here
  // keeps the earlier dimensions.
  if (frame.x <= 0 || frame.y <= 0) return;

  // The orthographic size is half the visible height.
  _screenHeightWorld = 2 * camera->orthographicSize;
  const engine::Rect safe = UI::ScreenSafeArea::SafeRectOf(world());
  const float pixelToWorld = GameUtils::PixelDistanceToWorld();
  _adBannerOffsetWorld = _screenHeightWorld * adBannerOffsetPercent;
  _safeAreaTopHeightWorld = (static_cast<float>(screen.height()) - safe.yMax()) * pixelToWorld;
  // The header's height on the screen: its rectangle in its canvas's units, in world units. A
  // header stretched by its anchors gives (1 - lower anchor) of the height it spans.
  _headerHeightWorld = 0;
  if (engine::RectTransform* header = headerPanel.Get()) {
    const engine::Canvas* canvas = header->gameObject().GetComponentInParent<engine::Canvas>();
    if (canvas != nullptr)
      _headerHeightWorld = header->rect().height * canvas->scaleFactor() * pixelToWorld;
  }
  _headerOffsetWorld = _screenHeightWorld * headerOffsetPercent;
  _adBannerHeightWorld = static_cast<float>(GoogleAdsManager::BannerSize.height) *
                         GameUtils::DensityIndependentPixelsToWorldDistance();
  _safeAreaBottomHeightWorld = safe.yMin() * pixelToWorld;

  const float used = _safeAreaBottomHeightWorld + _safeAreaTopHeightWorld + _headerHeightWorld + _headerOffsetWorld +
                     _adBannerOffsetWorld + _adBannerHeightWorld;
  // Fixed bands taller than the screen leave zero here, not a negative height that would flip the
  // board's scale.
  const float free = std::max(_screenHeightWorld - used, 0.0f);
  // The three values are weights, not lengths: with weights 6, 1 and 3 and 8 units free, one unit
  // is 0.8 and the bands get 4.8, 0.8 and 2.4.
  const float unit = free / (gridY + buttonsOverGrabZoneY + grabZoneY);
  _gridMaxWorldSpace = gridY * unit;
  _grabZoneButtonsDesiredWorldSpace = unit * buttonsOverGrabZoneY;
  _grabZoneDesiredHeightWorldSpace = unit * grabZoneY;

  // The board's height if it filled its allowed width. A height of 10, an aspect of 0.5 and a
  // share of 0.9 allow a width of 4.5, so a square frame could be 4.5 tall; the smaller of this
  // and the band wins.
  const float byWidth = gridMaxHorizontalScreenSpacePercent * _screenHeightWorld * camera->aspect() * (frame.y / frame.x);
  _gridDesiredHeightWorld = std::min(_gridMaxWorldSpace, byWidth);
  _gridScale = _gridDesiredHeightWorld / frame.y;
}

void LayoutManager::RebuildLayout() {
  GridOutline* outline = gridOutline.Get();
  if (outline == nullptr || _screenHeightWorld <= 0) return;
  ShapeManagerScript* tray = shapeManager.Get();
  // The first layout keeps the scene's scales; a later one (a new screen) starts from them again,
  // since the layout multiplies.
  if (!_laidOut) {
    _outlineBaseScale = outline->transform().localScale;
    if (tray != nullptr) _trayBaseScale = tray->transform().localScale;
  }
  outline->transform().localScale = _outlineBaseScale * _gridScale;
  _trayFit = 1;
  if (tray != nullptr) tray->transform().localScale = _trayBaseScale * _gridScale;

  engine::Vec3 p = outline->transform().position();
  p.y = _screenHeightWorld / 2 - (_safeAreaTopHeightWorld + _headerHeightWorld + _headerOffsetWorld + _gridMaxWorldSpace / 2);
  outline->transform().SetPosition(p);

  if (engine::GameObject* zone = grabZone.Get()) {
    engine::Vec3 z = zone->transform().position();
    z.y = _safeAreaBottomHeightWorld + _adBannerHeightWorld + _adBannerOffsetWorld +
          _grabZoneDesiredHeightWorldSpace / 2 - _screenHeightWorld / 2;
    zone->transform().SetPosition(z);
  }
  SnapBoardToPixels();
  _laidOut = true;
  _laidOutFor = CurrentScreen();
}

// Cells a fraction of a pixel apart round to gaps of two widths, and the wider ones line up into
// faint lines across the board. So the cell pitch is made whole pixels (the board shrinks by less
// than a pixel a cell) and the first cell's centre sits a quarter pixel off the pixel grid: every
// cell, of an even or an odd size, then rounds to its pixels the same way.
void LayoutManager::SnapBoardToPixels() {
  GridOutline* outline = gridOutline.Get();
  const engine::Camera* camera = cam.Get();
  const GridManagerScript* board = GridManagerScript::Instance();
  if (outline == nullptr || camera == nullptr || board == nullptr) return;
  const bool hex = GridManagerScript::IsHexGrid();
  const CellScript* first = board->GetCellGridValue(hex ? Vector2Int{5, 0} : Vector2Int{0, 0});
  const CellScript* next = board->GetCellGridValue(hex ? Vector2Int{6, 0} : Vector2Int{1, 0});
  const float perPixel = GameUtils::PixelDistanceToWorld();
  if (first == nullptr || next == nullptr || perPixel <= 0) return;
  auto pixelPitch = [&] {
    return (next->transform().position() - first->transform().position()).Length() / perPixel;
  };
  const float pitch = pixelPitch();
  if (pitch < 2) return;
  const float whole = std::floor(pitch + 1e-3f);
  _gridScale *= whole / pitch;
  outline->transform().localScale = _outlineBaseScale * _gridScale;
  if (ShapeManagerScript* tray = shapeManager.Get()) tray->transform().localScale = _trayBaseScale * _gridScale;
  const engine::Vec3 at = camera->WorldToScreenPoint(first->transform().position());
  const engine::Vec3 shift{(std::floor(at.x) + 0.25f - at.x) * perPixel, (std::floor(at.y) + 0.25f - at.y) * perPixel, 0};
  outline->transform().SetPosition(outline->transform().position() + shift);
}

void LayoutManager::UpdateLayout() {
  CalculateLayoutDimensions();
  RebuildLayout();
}

void LayoutManager::LateUpdate() {
  // A window resized, or turned, lays the game out again for its new shape.
  if (_laidOut && CurrentScreen() != _laidOutFor) UpdateLayout();
  // Checked each frame because the plates can change width without a screen change, and after the
  // relayout because that resets the tray's scale.
  if (_laidOut) FitTrayToWidth();
}

// The tray follows the board's scale, but its plates (sized by the pieces dealt) may then be wider
// than the screen on a narrow one: the tray alone shrinks until they fit the board's share of it.
void LayoutManager::FitTrayToWidth() {
  ShapeManagerScript* tray = shapeManager.Get();
  engine::Camera* camera = cam.Get();
  if (tray == nullptr || camera == nullptr) return;
  float left = 0, right = 0;
  // Marks whether a plate has been measured yet, so the first one sets both edges and the initial
  // zeros never widen the span.
  bool any = false;
  for (const auto& zone : tray->grabZoneRenderers) {
    const engine::SpriteRenderer* r = zone.Get();
    if (r == nullptr || !r->gameObject().activeInHierarchy()) continue;
    const engine::Bounds b = r->bounds();
    left = any ? std::min(left, b.min().x) : b.min().x;
    right = any ? std::max(right, b.max().x) : b.max().x;
    any = true;
  }
  if (!any) return;
  const float allowed = gridMaxHorizontalScreenSpacePercent * _screenHeightWorld * camera->aspect();
  const float wide = right - left;
  // The small tolerance stops rounding from shrinking the tray again on every frame once it fits.
  if (wide <= allowed * 1.0001f) return;
  // The measured width already includes the current factor, so the correction is multiplied in: 5
  // wide with 4.5 allowed gives 0.9 on top of it.
  _trayFit *= allowed / wide;
  tray->transform().localScale = _trayBaseScale * (_gridScale * _trayFit);
}

// Adds up the bands from the bottom edge, the same stacking that places the grab zone, so a change
// to the order there must be made here too.
float LayoutManager::ButtonsBandCentreY() const {
  return _safeAreaBottomHeightWorld + _adBannerHeightWorld + _adBannerOffsetWorld + _grabZoneDesiredHeightWorldSpace +
         _grabZoneButtonsDesiredWorldSpace / 2 - _screenHeightWorld / 2;
}

// The total height comes first, then the bands from top to bottom. The values are matched by
// position, so their order must follow the fields of Bands.
LayoutManager::Bands LayoutManager::CurrentBands() const {
  return {_screenHeightWorld, _safeAreaTopHeightWorld, _headerHeightWorld, _headerOffsetWorld, _gridMaxWorldSpace,
          _grabZoneButtonsDesiredWorldSpace, _grabZoneDesiredHeightWorldSpace, _adBannerOffsetWorld,
          _adBannerHeightWorld, _safeAreaBottomHeightWorld};
}

}  // namespace Vantile::Managers
