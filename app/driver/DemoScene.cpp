#include "driver/DemoScene.h"

#include <memory>
#include <string>

#include "driver/DemoDrawable.h"
#include "driver/DemoRenderSystem.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace driver {
namespace {

using engine::Color;
using engine::DrawItem;
using engine::Sprite;
using engine::SpriteShape;

std::shared_ptr<Sprite> Shape(SpriteShape shape, float corner = 0, bool bevel = false, std::string icon = {}) {
  auto s = std::make_shared<Sprite>();
  s->name = icon.empty() ? "demo" : icon;
  s->shape = shape;
  s->cornerRadius = corner;
  s->strokeWidth = 0.08f;
  s->bevel = bevel;
  s->icon = std::move(icon);
  return s;
}

void Add(engine::World& world, const std::string& name, float x, float y, DrawItem item, float spin = 0) {
  engine::GameObject* g = world.CreateGameObject(name);
  g->transform().localPosition = {x, y, 0};
  g->AddComponent<DemoDrawable>(std::move(item), spin);
}

DrawItem SpriteItem(std::shared_ptr<Sprite> sprite, float w, float h, Color color) {
  DrawItem item;
  item.sprite = std::move(sprite);
  item.size = {w, h};
  item.color = color;
  return item;
}

DrawItem TextItem(const std::string& text, float size, bool bold, float w, float h, Color color) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.text = text;
  item.fontSize = size;
  item.bold = bold;
  item.size = {w, h};
  item.color = color;
  return item;
}

}  // namespace

void DemoScene::Build(engine::World& world, int screenWidth, int screenHeight) {
  world.GetSystem<DemoRenderSystem>().SetScreen(screenWidth, screenHeight);
  const float W = static_cast<float>(screenWidth), H = static_cast<float>(screenHeight);
  const float u = W / 1080.0f;  // layout unit: one pixel of the 1080-wide reference screen
  const Color blocks[] = {Color::Hex(0xE8574A), Color::Hex(0xF2A03D), Color::Hex(0xF5D547), Color::Hex(0x5CC46B),
                          Color::Hex(0x3FA7E0), Color::Hex(0x8B6BDB)};

  Add(world, "Title", W / 2, H * 0.9f, TextItem("Vantile", 130 * u, true, W * 0.9f, 180 * u, Color::White()));
  Add(world, "Subtitle", W / 2, H * 0.84f,
      TextItem("Demo scene: shapes, icons and text of the desktop backend", 40 * u, false, W * 0.8f, 120 * u,
               Color(1, 1, 1, 0.75f)));

  auto panel = Shape(SpriteShape::RoundedRect, 0.06f);
  Add(world, "Panel", W / 2, H * 0.5f, SpriteItem(panel, W * 0.9f, H * 0.56f, Color::Hex(0x24365E)));

  auto block = Shape(SpriteShape::RoundedRect, 0.18f, true);
  for (int i = 0; i < 6; ++i)
    Add(world, "Block" + std::to_string(i), W * (0.17f + 0.133f * i), H * 0.7f, SpriteItem(block, 120 * u, 120 * u, blocks[i]));

  auto hex = Shape(SpriteShape::Hexagon, 0, true);
  for (int i = 0; i < 5; ++i)
    Add(world, "Hex" + std::to_string(i), W * (0.22f + 0.14f * i), H * 0.61f,
        SpriteItem(hex, 130 * u, 150 * u, blocks[(i + 2) % 6]));

  const char* icons[] = {"pause", "sound", "sound-off", "music", "music-off", "rotate", "star", "home", "close", "hand"};
  auto disc = Shape(SpriteShape::Circle);
  for (int i = 0; i < 10; ++i) {
    float x = W * (0.17f + 0.166f * static_cast<float>(i % 5)), y = H * (i < 5 ? 0.52f : 0.45f);
    Add(world, std::string("IconBack_") + icons[i], x, y, SpriteItem(disc, 130 * u, 130 * u, Color::Hex(0x3A5488)));
    Add(world, std::string("Icon_") + icons[i], x, y, SpriteItem(Shape(SpriteShape::Icon, 0, false, icons[i]), 100 * u, 100 * u, Color::White()));
  }

  auto ring = Shape(SpriteShape::RingRect, 0.25f);
  Add(world, "Ring", W * 0.25f, H * 0.36f, SpriteItem(ring, 200 * u, 140 * u, Color::Hex(0xF5D547)));
  Add(world, "Circle", W * 0.5f, H * 0.36f, SpriteItem(disc, 150 * u, 150 * u, Color::Hex(0x5CC46B, 0.85f)));
  Add(world, "Spinner", W * 0.75f, H * 0.36f,
      SpriteItem(Shape(SpriteShape::Icon, 0, false, "star"), 160 * u, 160 * u, Color::Hex(0xF2A03D)), 45);

  auto bar = Shape(SpriteShape::RoundedRect, 0.5f);
  Add(world, "BarBack", W / 2, H * 0.29f, SpriteItem(bar, W * 0.7f, 50 * u, Color(0, 0, 0, 0.35f)));
  DrawItem fill = SpriteItem(bar, W * 0.7f, 50 * u, Color::Hex(0x3FA7E0));
  fill.fillAmount = 0.6f;
  Add(world, "BarFill", W / 2, H * 0.29f, fill);

  DrawItem line;
  line.kind = DrawItem::Kind::Line;
  line.color = Color::Hex(0xE8574A);
  line.width = 10 * u;
  for (int i = 0; i <= 8; ++i)
    line.points.push_back({(static_cast<float>(i) - 4) * 90 * u, (i % 2 == 0 ? -30.0f : 30.0f) * u});
  Add(world, "Line", W / 2, H * 0.24f, line);

  Add(world, "Score", W / 2, H * 0.12f,
      TextItem("Wrapped text stays inside its rectangle and is centred line by line.", 48 * u, false, W * 0.7f, 200 * u,
               Color::White()));
}

}  // namespace driver
