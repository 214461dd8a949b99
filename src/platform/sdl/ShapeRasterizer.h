#pragma once
// Turns a sprite's vector shape into anti-aliased pixels at an exact pixel size.
//
// Every shape is a signed distance in pixels (negative inside); coverage is 0.5 - distance,
// clamped, which gives a one-pixel soft edge at any size. The output is white with the coverage in
// alpha, so the renderer tints it with the item colour; the bevel is a separate overlay (white rim
// at the top, dark rim at the bottom) drawn over the tinted shape. Pure C++, no SDL, so it can be
// tested and benchmarked on its own.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace platform {

struct ShapeDesc {
  engine::SpriteShape shape = engine::SpriteShape::Rect;
  float cornerRadius = 0;  // fraction of the short side
  float strokeWidth = 0;   // fraction of the short side
  std::string icon;        // normalised icon name (see NormalizeIcon)
  engine::SpriteFinish finish = engine::SpriteFinish::Flat;

  static ShapeDesc From(const engine::Sprite& sprite);
  bool operator==(const ShapeDesc&) const = default;
};

class ShapeRasterizer {
 public:
  // ARGB8888 pixels, rows top to bottom: white with the shape's coverage as alpha.
  static std::vector<uint32_t> Rasterize(const ShapeDesc& desc, int width, int height);
  // ARGB8888 pixels of the bevel overlay for the shape: a light rim along the top edge and a dark
  // rim along the bottom edge, transparent elsewhere.
  static std::vector<uint32_t> RasterizeBevel(const ShapeDesc& desc, int width, int height);
  // ARGB8888 pixels of the overlay of the shape's finish (gloss, wood grain, neon tube), drawn
  // over the tinted shape in its own colours; the bevel for a flat finish.
  static std::vector<uint32_t> RasterizeFinish(const ShapeDesc& desc, int width, int height);
  // ARGB8888 pixels of the shape in one colour (0xRRGGBB), its bevel (when asked) already laid
  // over it: what Rasterize tinted and RasterizeBevel drawn on top give, in one picture.
  static std::vector<uint32_t> RasterizeColoured(const ShapeDesc& desc, int width, int height, uint32_t rgb, bool bevel);
  // Signed distance in pixels from the pixel point (x, y) (y down, 0..width/height) to the shape.
  static float Distance(const ShapeDesc& desc, float x, float y, int width, int height);
  // Canonical icon name ("Sound_Off" -> "sound-off", "finger" -> "hand"); empty when unknown.
  static std::string NormalizeIcon(const std::string& name);
  static const std::vector<std::string>& IconNames();
};

}  // namespace platform
