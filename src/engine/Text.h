#pragma once
// A user-interface text drawn inside its rectangle. fontSize is in canvas units (reference
// pixels), so it scales with the screen; lines break at "\n", and with `wrap` also at the width.
#include <string>

#include "engine/Graphic.h"

namespace engine {

class Text : public Cloneable<Text, Graphic> {
 public:
  std::string text;
  float fontSize = 40;
  TextAlign alignment = TextAlign::MiddleCenter;
  bool bold = false;
  bool wrap = true;
  // Drawn at a smaller size when its words or lines do not fit the rectangle (TextFitter).
  bool shrinkToFit = false;

  // The font size in screen pixels, after the canvas and object scales.
  float pixelFontSize() const;

  void AppendDrawItems(float groupAlpha, std::vector<DrawItem>& out) const override;
};

}  // namespace engine
