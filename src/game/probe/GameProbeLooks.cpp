/*
 * Reports what the game shows at the moment as screen boxes, one edge height and a flag. Sprite
 * bounds are in world space and go through OnScreen, which needs the main camera, while the header
 * and the banner supply screen rectangles of their own. Each query looks its singleton up afresh,
 * and a missing one gives an empty list, an empty optional or false.
 */
#include <algorithm>

#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/board/Banner.h"
#include "game/board/GridManagerScript.h"
#include "game/board/LayoutManager.h"
#include "game/board/ShapeScript.h"
#include "game/input/PieceInputBase.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/probe/GameProbe.h"
#include "game/ui/ScorePanel.h"

namespace Vantile::Probe {
namespace {

// Two opposite corners are projected and then sorted per axis, because the projection may swap
// them: corners at y 300 and y 200 still give a box from 200 to 300.
std::optional<engine::Rect> OnScreen(engine::World& world, const engine::SpriteRenderer& picture) {
  engine::Camera* camera = engine::Camera::main(world);
  if (camera == nullptr) return std::nullopt;
  const engine::Bounds b = picture.bounds();
  const engine::Vec3 lo = camera->WorldToScreenPoint(b.min()), hi = camera->WorldToScreenPoint(b.max());
  return engine::Rect::MinMax(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y));
}

}  // namespace

// One box per picture, not per piece, so a held piece drawn with four sprites gives four. The list
// is also empty when there is no tray or no camera.
std::vector<engine::Rect> GameProbe::HeldPieceBoxes(engine::World& world) {
  std::vector<engine::Rect> boxes;
  const ShapeManagerScript* tray = ShapeManagerScript::Instance();
  if (tray == nullptr) return boxes;
  for (const auto& slot : tray->currentShapes) {
    engine::GameObject* piece = slot.Get();
    const auto* input = piece != nullptr ? piece->GetComponent<PieceInputBase>() : nullptr;
    if (input == nullptr || !input->isPicked) continue;
    for (const auto& r : input->spriteRenderers)
      if (r)
        if (const auto box = OnScreen(world, *r)) boxes.push_back(*box);
  }
  return boxes;
}

// Boxes come row by row from y = 0, but empty cells and blocks without a sprite add nothing, so a
// place in the list does not tell the cell. One renderer is measured per block.
std::vector<engine::Rect> GameProbe::BoardBlockBoxes(engine::World& world) {
  std::vector<engine::Rect> boxes;
  const GridManagerScript* grid = GridManagerScript::Instance();
  if (grid == nullptr) return boxes;
  for (int y = 0; y < grid->GridHeight(); ++y)
    for (int x = 0; x < grid->GridWidth(); ++x)
      if (const ShapeScript* block = grid->GetFittedShapeGridValue({x, y}))
        if (const auto* r = block->gameObject().GetComponentInChildren<engine::SpriteRenderer>())
          if (const auto box = OnScreen(world, *r)) boxes.push_back(*box);
  return boxes;
}

// The bottom is yMin, which takes screen y to grow upwards.
std::optional<float> GameProbe::HeaderBottom() {
  const auto* layout = Managers::LayoutManager::Instance();
  const engine::RectTransform* header = layout != nullptr ? layout->headerPanel.Get() : nullptr;
  return header != nullptr ? std::optional<float>(header->screenRect().yMin()) : std::nullopt;
}

// An inactive banner counts as none, so its rectangle is not reported.
std::optional<engine::Rect> GameProbe::BannerRect() {
  const Banner* banner = Banner::Live();
  return banner != nullptr && banner->IsActive() ? std::optional<engine::Rect>(banner->ScreenRect()) : std::nullopt;
}

bool GameProbe::ScoreShowsNewBest() {
  const auto* panel = UI::ScorePanel::Instance();
  return panel != nullptr && panel->ShowsNewBest();
}

}  // namespace Vantile::Probe
