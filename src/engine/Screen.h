#pragma once
// The device screen: its size in pixels, its density and the safe area that notches and rounded
// corners leave free. The driver or backend sets it (--screen, --dpi); everything that converts
// between pixels and world or canvas units reads it from here.
#include <string_view>

#include "engine/Rect.h"
#include "engine/System.h"

namespace engine {

class Screen : public System {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  float dpi() const { return dpi_; }
  // The safe area in pixels, origin at the lower left; the whole screen unless insets were given.
  Rect safeArea() const;

  // Resizing keeps the insets of the safe area.
  void SetSize(int width, int height);
  void SetDpi(float dpi);
  // Insets in pixels from each edge (negative values count as 0).
  void SetSafeAreaInsets(float left, float top, float right, float bottom);
  void SetSafeArea(Rect area);  // sets the insets that give this rectangle

  // Reads "WIDTHxHEIGHT" (both positive); returns false and leaves the outputs alone otherwise.
  static bool ParseSize(std::string_view text, int& width, int& height);

 private:
  int width_ = 1080;
  int height_ = 1920;
  float dpi_ = 420;
  float insetLeft_ = 0, insetTop_ = 0, insetRight_ = 0, insetBottom_ = 0;
};

}  // namespace engine
