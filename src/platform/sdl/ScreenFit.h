#pragma once
// How the logical screen sits in a window: the largest uniform scale that fits, centred, with
// bars on the two other sides. Maps window coordinates (y down) to screen pixels (y up) and back.
#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace platform {

struct ScreenFit {
  float scale = 1;
  float offsetX = 0, offsetY = 0;  // top-left corner of the screen area in the window
  int width = 0, height = 0;       // size of the screen area in window units (rounded)
  int logicalWidth = 0, logicalHeight = 0;
  int windowWidth = 0, windowHeight = 0;  // the window area the screen was fitted into

  static ScreenFit Compute(int logicalW, int logicalH, int windowW, int windowH) {
    ScreenFit f;
    f.logicalWidth = std::max(1, logicalW);
    f.logicalHeight = std::max(1, logicalH);
    f.windowWidth = windowW;
    f.windowHeight = windowH;
    f.scale = std::min(static_cast<float>(std::max(1, windowW)) / static_cast<float>(f.logicalWidth),
                       static_cast<float>(std::max(1, windowH)) / static_cast<float>(f.logicalHeight));
    f.width = std::max(1, static_cast<int>(std::lround(f.logicalWidth * f.scale)));
    f.height = std::max(1, static_cast<int>(std::lround(f.logicalHeight * f.scale)));
    f.offsetX = std::floor((static_cast<float>(windowW) - static_cast<float>(f.width)) / 2);
    f.offsetY = std::floor((static_cast<float>(windowH) - static_cast<float>(f.height)) / 2);
    return f;
  }
  // A window point (y down) to screen pixels (origin at the lower left).
  engine::Vec2 ToScreen(float windowX, float windowY) const {
    return {(windowX - offsetX) / scale, static_cast<float>(logicalHeight) - (windowY - offsetY) / scale};
  }
};

}  // namespace platform
