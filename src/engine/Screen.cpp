/*
 * Holds the screen's size and density and stores the safe area as four edge insets, from which the
 * rectangle is worked out on each request.
 */
#include "engine/Screen.h"

#include <algorithm>
#include <charconv>

namespace engine {

Rect Screen::safeArea() const {
  // Insets wider than the screen together give a width of 0, not a negative one.
  float w = std::max(0.0f, static_cast<float>(width_) - insetLeft_ - insetRight_);
  float h = std::max(0.0f, static_cast<float>(height_) - insetTop_ - insetBottom_);
  return {insetLeft_, insetBottom_, w, h};
}

void Screen::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void Screen::SetDpi(float dpi) { dpi_ = dpi > 0 ? dpi : dpi_; }

void Screen::SetSafeAreaInsets(float left, float top, float right, float bottom) {
  insetLeft_ = std::max(0.0f, left);
  insetTop_ = std::max(0.0f, top);
  insetRight_ = std::max(0.0f, right);
  insetBottom_ = std::max(0.0f, bottom);
}

// Uses the current size, so SetSize comes first: on 1080x1920, y 60 and height 1760 give top 100
// and bottom 60.
void Screen::SetSafeArea(Rect area) {
  SetSafeAreaInsets(area.x, static_cast<float>(height_) - area.yMax(), static_cast<float>(width_) - area.xMax(),
                    area.y);
}

bool Screen::ParseSize(std::string_view text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  auto a = std::from_chars(text.data(), text.data() + x, w);
  auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  // Both numbers must use up their whole side, so "1080x", "1080x1920px" and overflowing values
  // fail.
  if (a.ec != std::errc() || a.ptr != text.data() + x || b.ec != std::errc() ||
      b.ptr != text.data() + text.size() || w <= 0 || h <= 0)
    return false;
  width = w;
  height = h;
  return true;
}

}  // namespace engine
