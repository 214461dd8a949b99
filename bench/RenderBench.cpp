// Frame cost of a busy game screen (500 sprites, 50 texts) at 1080x1920: drawn by the SDL software
// renderer offscreen, and the same frame headless (the scene stepped and its draw list built and
// handed to a backend that draws nothing).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/Renderer2D.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

std::vector<engine::DrawItem> BusyScreen(bool turned) {
  std::vector<engine::DrawItem> items;
  const engine::SpriteShape shapes[] = {engine::SpriteShape::RoundedRect, engine::SpriteShape::Hexagon,
                                        engine::SpriteShape::Circle, engine::SpriteShape::Rect};
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (auto shape : shapes) {
    auto s = std::make_shared<engine::Sprite>();
    s->shape = shape;
    s->cornerRadius = 0.2f;
    s->bevel = shape != engine::SpriteShape::Rect;
    sprites.push_back(s);
  }
  for (int i = 0; i < 500; ++i) {
    engine::DrawItem item;
    item.sprite = sprites[static_cast<size_t>(i % 4)];
    item.center = {54.0f + 97.0f * static_cast<float>(i % 11), 60.0f + 76.0f * static_cast<float>(i / 11 % 25)};
    item.size = {88, 88};
    item.color = engine::Color::Hex(0x3FA7E0 + static_cast<unsigned>(i * 2311) % 0x202020, 0.9f);
    item.rotation = turned ? static_cast<float>(i % 7) * 5 : 0.0f;
    items.push_back(item);
  }
  for (int i = 0; i < 50; ++i) {
    engine::DrawItem text;
    text.kind = engine::DrawItem::Kind::Text;
    text.text = std::to_string(10 * (i + 1));
    text.text.insert(text.text.begin(), '+');
    text.fontSize = 48;
    text.bold = i % 2 == 0;
    text.center = {100.0f + 180.0f * static_cast<float>(i % 5), 200.0f + 160.0f * static_cast<float>(i / 5)};
    text.size = {200, 80};
    items.push_back(text);
  }
  return items;
}

void BM_SdlSoftwareFrame(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    platform::SdlRenderer renderer(sdl);
    engine::DrawList frame;
    frame.screenWidth = kWidth;
    frame.screenHeight = kHeight;
    frame.items = BusyScreen(state.range(0) != 0);
    renderer.Present(frame);  // rasterise shapes and texts once, as the first frame of a screen does
    for (auto _ : state) renderer.Present(frame);
    state.counters["textures"] = static_cast<double>(renderer.cachedTextures());
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}
// Arg 0: every sprite upright; 1: six in seven turned a little (SDL's software renderer turns a
// texture by making a turned copy of it per draw, so this is its slow case).
BENCHMARK(BM_SdlSoftwareFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

class NullBackend : public engine::RenderBackend {
 public:
  void Present(const engine::DrawList& frame) override { benchmark::DoNotOptimize(frame.items.data()); }
  engine::Vec2 MeasureText(const std::string&, float size, bool) override { return {size, size}; }
};

// The same screen through the engine: 500 sprite renderers seen by a camera and 50 texts on a
// canvas, sorted and turned into a draw list by the renderer system each frame.
void BM_HeadlessFrame(benchmark::State& state) {
  engine::World world;
  NullBackend backend;
  world.GetSystem<engine::Screen>().SetSize(kWidth, kHeight);
  world.GetSystem<engine::Renderer2D>().SetBackend(&backend);
  auto* cam = world.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().localPosition = {0, 0, -10};
  cam->AddComponent<engine::Camera>()->orthographicSize = kHeight / 200.0f;
  auto* canvas = world.CreateGameObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>();
  int sprites = 0;
  for (const auto& item : BusyScreen(true)) {
    if (item.kind == engine::DrawItem::Kind::Text) {
      auto* g = world.CreateGameObject("text", &canvas->transform());
      auto* rt = g->AddComponent<engine::RectTransform>();
      rt->anchorMin = rt->anchorMax = {0, 0};
      rt->anchoredPosition = item.center;
      rt->sizeDelta = item.size;
      auto* t = g->AddComponent<engine::Text>();
      t->text = item.text;
      t->fontSize = item.fontSize;
    } else {
      auto* g = world.CreateGameObject("sprite");
      g->transform().localPosition = {(item.center.x - kWidth / 2.0f) / 100, (item.center.y - kHeight / 2.0f) / 100, 0};
      g->transform().localEulerAngles.z = item.rotation;
      auto* r = g->AddComponent<engine::SpriteRenderer>();
      r->sprite = item.sprite;
      r->SetSize(item.size / 100);
      r->color = item.color;
      r->sortingOrder = sprites++;
    }
  }
  for (auto _ : state) world.Step(1.0 / 60.0);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
