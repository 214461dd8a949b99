#pragma once
// The bottom banner's place: a strip of the standard banner height (50 dp) along the bottom of the
// safe area, kept free even when no banner loads. It lies on its own overlay canvas over the game
// and under the panels, where the network's banner would appear.
#include "engine/Rect.h"
#include "engine/World.h"

namespace Vantile::Scene {

class BannerAreaSetup {
 public:
  static constexpr int BannerCanvasOrder = -1;

  static void Build(engine::World& world);
  // The strip's rectangle in screen pixels (origin at the lower left) for the screen now.
  static engine::Rect BannerArea(engine::World& world);
};

}  // namespace Vantile::Scene
