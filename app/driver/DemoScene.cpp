/*
 * Fills a world with a fixed sample of what the engine draws: shaped sprites, icons, a line and
 * canvas text. Build makes the camera first, then the sprites through Shape and AddSprite, then
 * the line and the title. The sprites and line are laid out in world units and the title by
 * anchors on its canvas, so the screen size passed in is not used.
 */
#include "driver/DemoScene.h"

#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace driver {
namespace {

using engine::Color;
using engine::Sprite;
using engine::SpriteShape;

// The name is copied from icon before icon is moved into the sprite; the other way round it would
// read a moved-from string.
std::shared_ptr<Sprite> Shape(SpriteShape shape, float corner = 0, bool bevel = false, std::string icon = {}) {
  auto s = std::make_shared<Sprite>();
  s->name = icon.empty() ? "demo" : icon;
  s->shape = shape;
  s->cornerRadius = corner;
  s->bevel = bevel;
  s->icon = std::move(icon);
  return s;  // 100 x 100 pixels at 100 pixels per unit: one world unit square
}

// Colour, size and order belong to the renderer and not to the sprite, so several objects can
// share one sprite and still look different.
void AddSprite(engine::World& world, const std::string& name, engine::Vec3 pos, engine::SpritePtr sprite,
               engine::Vec2 size, Color color, int order = 0) {
  auto* g = world.CreateGameObject(name);
  g->transform().localPosition = pos;
  auto* r = g->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->SetSize(size);
  r->color = color;
  r->sortingOrder = order;
}

}  // namespace

void DemoScene::Build(engine::World& world, int /*screenWidth*/, int /*screenHeight*/) {
  auto* cam = world.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().localPosition = {0, 0, -10};
  auto* camera = cam->AddComponent<engine::Camera>();
  // 9.6 is half of 19.2 units, the height of 1920 pixels at 100 pixels per unit.
  camera->orthographicSize = 9.6f;
  camera->backgroundColor = Color::Hex(0x1B2A4A);

  const Color blocks[] = {Color::Hex(0xE8574A), Color::Hex(0xF2A03D), Color::Hex(0xF5D547), Color::Hex(0x5CC46B),
                          Color::Hex(0x3FA7E0), Color::Hex(0x8B6BDB)};
  // Order -1 keeps the panel behind the blocks, hexagons and icons, which use the default 0 at the
  // same depth.
  AddSprite(world, "Panel", {0, 0, 0}, Shape(SpriteShape::RoundedRect, 0.06f), {9.6f, 10}, Color::Hex(0x24365E), -1);
  auto block = Shape(SpriteShape::RoundedRect, 0.18f, true);
  // The centres run from -3.5 to 3.5 in steps of 1.4, so the row is centred and blocks 1.2 wide
  // leave gaps of 0.2.
  for (int i = 0; i < 6; ++i)
    AddSprite(world, "Block" + std::to_string(i), {-3.5f + 1.4f * i, 3, 0}, block, {1.2f, 1.2f}, blocks[i]);
  auto hex = Shape(SpriteShape::Hexagon, 0, true);
  // The colours start two further on and wrap round: the five hexagons take entries 2, 3, 4, 5 and
  // 0.
  for (int i = 0; i < 5; ++i)
    AddSprite(world, "Hex" + std::to_string(i), {-3 + 1.5f * i, 1, 0}, hex, {1.3f, 1.5f}, blocks[(i + 2) % 6]);
  const char* icons[] = {"pause", "sound", "music", "rotate", "star"};
  // Each icon needs a sprite of its own, since the icon's name is stored in the sprite.
  for (int i = 0; i < 5; ++i)
    AddSprite(world, std::string("Icon_") + icons[i], {-3 + 1.5f * i, -1.5f, 0},
              Shape(SpriteShape::Icon, 0, false, icons[i]), {1, 1}, Color::White());

  auto* line = world.CreateGameObject("Line");
  auto* lr = line->AddComponent<engine::LineRenderer>();
  lr->color = blocks[0];
  lr->width = 0.1f;
  // Nine points from x = -3.6 to 3.6 make a zigzag: even ones lie at -3.5 and odd ones at -3.0, so
  // both ends are low.
  for (int i = 0; i <= 8; ++i) lr->points.push_back({(static_cast<float>(i) - 4) * 0.9f, i % 2 == 0 ? -3.5f : -3.0f, 0});

  auto* canvasObject = world.CreateGameObject("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  canvasObject->AddComponent<engine::RectTransform>();
  // The title is created under the canvas's transform, so its anchors refer to the canvas.
  auto* title = world.CreateGameObject("Title", &canvasObject->transform());
  auto* rt = title->AddComponent<engine::RectTransform>();
  // Both anchors take the same point, midway across and at 0.9 of the height, so the title's box
  // is not stretched between them.
  rt->anchorMin = rt->anchorMax = {0.5f, 0.9f};
  rt->sizeDelta = {900, 180};
  auto* text = title->AddComponent<engine::Text>();
  text->text = "Vantile";
  text->fontSize = 130;
  text->bold = true;
  text->color = Color::White();
}

}  // namespace driver
