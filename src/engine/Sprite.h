#pragma once
// A picture: its size in pixels, pixels per world unit, pivot, and the vector shape a backend
// draws for it. Sprites are shapes, not pixel art, so every backend renders them crisply at its own
// resolution; headless code still knows their world bounds.
#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {

enum class SpriteShape {
  Rect,           // plain filled rectangle
  RoundedRect,    // rectangle with corners rounded by `cornerRadius` (fraction of the short side)
  Hexagon,        // regular hexagon with pointed top, fitting the sprite's rectangle
  Circle,         // ellipse filling the rectangle
  RingRect,       // rounded rectangle outline, `strokeWidth` as a fraction of the short side
  Icon,           // a named icon drawn by the backend (`icon`: "pause", "sound", "music", ...)
};

// The surface a backend lays over the tinted shape. Skins differ by it as much as by colour.
enum class SpriteFinish {
  Flat,   // the tint alone (with the bevel when `bevel` is set)
  Gloss,  // a bright highlight across the upper half and a dark lower rim
  Wood,   // darker grain lines across the shape and a worn rim
  Neon,   // a dark inside with a bright tube along the edge
};

struct Sprite {
  std::string name;
  SpriteShape shape = SpriteShape::Rect;
  float pixelWidth = 100;
  float pixelHeight = 100;
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};  // 0..1 within the rectangle
  float cornerRadius = 0;   // RoundedRect / RingRect
  float strokeWidth = 0;    // RingRect
  bool bevel = false;       // a light top edge and darker bottom edge, for blocks
  std::string icon;         // Icon
  SpriteFinish finish = SpriteFinish::Flat;
  // A named icon drawn in `markColor` over the whole picture: the symbols that tell blocks apart
  // without colour, and the patterns of special layers.
  std::string mark;
  Color markColor{0, 0, 0, 1};
  // The picture's own colour, multiplied with the colour of whatever draws it. Themes are sets of
  // pictures that differ in colour, so the colour belongs to the picture, not only to the renderer.
  Color tint = Color::White();

  // Size in world units without any object scale.
  Vec2 WorldSize() const { return {pixelWidth / pixelsPerUnit, pixelHeight / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
