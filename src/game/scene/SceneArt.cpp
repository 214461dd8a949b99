/*
 * Builds the sprites and block colours used by the scene's pictures. The shape functions go
 * through one helper that fills in the common fields, then set what their shape needs, such as
 * corner, bevel or stroke. Each of those calls makes a new sprite, so changing one result leaves
 * the others alone. The two theme functions pass on the first skin's set.
 */
#include "game/scene/SceneArt.h"

#include <memory>

#include "game/scene/SkinArt.h"

namespace Vantile::Scene {
namespace {

// Sizes come in as world units and are stored as pixels at 100 a unit, so a width of 0.8 becomes
// 80 pixels and still measures 0.8 units.
std::shared_ptr<engine::Sprite> Make(std::string name, engine::SpriteShape shape, float w, float h,
                                     engine::Color tint) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = std::move(name);
  s->shape = shape;
  s->pixelWidth = w * 100;
  s->pixelHeight = h * 100;
  s->pixelsPerUnit = 100;
  s->tint = tint;
  return s;
}

}  // namespace

// Position in this list is one less than the theme index: coral is 0 here and 1 in a theme, the
// bomb 5 here and 6 there.
std::vector<engine::Color> SceneArt::BlockColours() {
  return {engine::Color::Hex(0xFF5C6C),   // coral
          engine::Color::Hex(0xFFB627),   // amber
          engine::Color::Hex(0x3DDC84),   // green
          engine::Color::Hex(0x36B3FF),   // sky
          engine::Color::Hex(0xB07CFF),   // violet
          engine::Color::Hex(0x2B2F3E)};  // bomb
}

engine::SpritePtr SceneArt::RoundedSquare(engine::Color tint, float corner, bool bevel, float size) {
  auto s = Make("square", engine::SpriteShape::RoundedRect, size, size, tint);
  s->cornerRadius = corner;
  s->bevel = bevel;
  return s;
}

engine::SpritePtr SceneArt::Hexagon(engine::Color tint, bool bevel, float width, float height) {
  auto s = Make("hex", engine::SpriteShape::Hexagon, width, height, tint);
  s->bevel = bevel;
  return s;
}

engine::SpritePtr SceneArt::Circle(engine::Color tint, float size, bool bevel) {
  auto s = Make("circle", engine::SpriteShape::Circle, size, size, tint);
  s->bevel = bevel;
  return s;
}

engine::SpritePtr SceneArt::Ring(engine::Color tint, float stroke, float corner, float size) {
  auto s = Make("ring", engine::SpriteShape::RingRect, size, size, tint);
  s->strokeWidth = stroke;
  s->cornerRadius = corner;
  return s;
}

engine::SpritePtr SceneArt::Icon(const std::string& name, engine::Color tint) {
  auto s = Make(name, engine::SpriteShape::Icon, 1, 1, tint);
  s->icon = name;
  return s;
}

engine::SpritePtr SceneArt::Box(engine::Color tint, float corner) {
  // A corner of zero or less gives the plain rectangle shape.
  auto s = Make("box", corner > 0 ? engine::SpriteShape::RoundedRect : engine::SpriteShape::Rect, 1, 1, tint);
  s->cornerRadius = corner;
  return s;
}

// The first skin's pictures: what a block shows before any theme is applied.
std::vector<engine::SpritePtr> SceneArt::SquareTheme() { return SkinArt::SquareTheme(0); }

std::vector<engine::SpritePtr> SceneArt::HexTheme() { return SkinArt::HexTheme(0); }

}  // namespace Vantile::Scene
