#pragma once
// Where a frame's see-through covers of the whole screen (a panel's dimming, the screen fade) need
// drawing as blends.
//
// A cover blended over the screen costs as much as every pixel of it, some 3 ms at 1080x1920 on
// the software renderer, though most of what it lies on is often the screen's plain backdrop. A
// pixel that holds nothing but the backdrop under the covers ends as one colour, the same for all
// such pixels, so the renderer fills those with that colour at once and blends the covers only
// over the rest: the places the items under the covers reach (`busy`), in tiles of the screen.
// The two lists of rectangles share no pixel and together make up the screen.
#include <SDL.h>

#include <vector>

namespace platform {

struct CoverPlan {
  static constexpr int kTile = 16;  // pixels
  std::vector<SDL_Rect> busy;  // where an item under a cover may draw
  std::vector<SDL_Rect> idle;  // only the backdrop under the covers

  // The tiles of `screen` that the rectangles `reached` touch (each grown by a pixel or two for
  // rounding and smooth edges), as rectangles joined along rows and down columns; the rest in
  // `idle`. False when the busy part is too much of the screen for the split to pay, or nothing
  // is left idle.
  static bool Make(const SDL_Rect& screen, const std::vector<SDL_Rect>& reached, CoverPlan& plan);
};

}  // namespace platform
