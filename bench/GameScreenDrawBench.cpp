// Drawing the real game screens, against plain SDL drawing the same sprites.
//
// The screens are the game's own: the real scene played headless through the script driver (with
// the SDL fonts measuring its texts) to the main screen, a blocks game, the same game with a piece
// in the finger, and a hex game, and the draw list of each is taken as the window would draw it.
// `Ours` draws that list with the window's renderer; `Baseline` draws the same sprites, texts and
// lines through plain SDL calls from textures made beforehand in their colour at their native size,
// with no lookups at all. Both draw straight into the output and present it: a software renderer
// over a 1080x1920 surface, and the OpenGL renderer of a 1080x1920 window (under Xvfb that is Mesa;
// the OpenGL pair is skipped when no window can be opened).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "driver/GameHooks.h"
#include "driver/HeadlessPlatform.h"
#include "driver/Script.h"
#include "driver/ScriptRunner.h"
#include "engine/Renderer2D.h"
#include "platform/headless/HeadlessLoop.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/ShapeRasterizer.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// Headless frames with the SDL fonts measuring texts, so the layout is the window's.
class MeasuringPlatform : public driver::DriverPlatform {
 public:
  class Backend : public engine::RenderBackend {
   public:
    explicit Backend(platform::SdlRenderer& fonts) : fonts_(fonts) {}
    bool WantsFrames() const override { return false; }
    void Present(const engine::DrawList&) override {}
    engine::Vec2 MeasureText(const std::string& t, float size, bool bold) override { return fonts_.MeasureText(t, size, bold); }

   private:
    platform::SdlRenderer& fonts_;
  };
  explicit MeasuringPlatform(platform::SdlRenderer& fonts) : backend_(fonts) {}
  engine::RenderBackend* renderBackend() override { return &backend_; }
  engine::AudioOutput* audioOutput() override { return nullptr; }
  double Frame(engine::World& world, driver::EngineWiring&) override {
    platform::HeadlessLoop(world).RunFrames(1);
    return platform::HeadlessLoop::kFrameSeconds;
  }
  double frameSeconds() const override { return platform::HeadlessLoop::kFrameSeconds; }
  bool Screenshot(const std::string&, std::string&) override { return true; }

 private:
  Backend backend_;
};

engine::DrawList Screen(const std::string& lines) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  engine::DrawList list;
  {
    platform::SdlRenderer fonts(sdl);
    const auto dir = std::filesystem::temp_directory_path() / ("vantile-drawbench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    driver::DriverOptions options;
    options.dataDir = dir.string();
    MeasuringPlatform platform(fonts);
    std::ostringstream out, err;
    std::string error;
    auto script = driver::Script::Parse(lines, error);
    driver::ScriptRunner runner(options, 1, platform, driver::MakeGameHooks(), out, err);
    runner.Run(*script);
    list = runner.world().GetSystem<engine::Renderer2D>().BuildFrame(runner.world());
    std::filesystem::remove_all(dir);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  return list;
}

const engine::DrawList& GameScreen(int which) {
  static std::map<int, engine::DrawList> screens;
  auto it = screens.find(which);
  if (it != screens.end()) return it->second;
  static const char* const scripts[] = {
      "launch\nsettle\n",
      "launch\nsettle\ntap blocks\nsettle\nbot 6\nsettle\n",
      ("launch\nsettle\ntap blocks\nsettle\nbot 6\nsettle\ntouch down 0 540 233\nframes 2\ntouch move 0 520 700\n"
       "frames 2\ntouch move 0 500 900\nframes 30\n"),
      "launch\nsettle\ntap hex\nsettle\nbot 6\nsettle\n",
  };
  return screens[which] = Screen(scripts[which]);
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The same pictures as plain SDL draws: every texture made beforehand, in its colour, at the size
// it is drawn at; each frame is one copy (or fill, or triangle list) per item.
class Baseline {
 public:
  Baseline(SDL_Renderer* r, const engine::DrawList& list) : r_(r), clear_(list.clearColor) {
    if (TTF_WasInit() == 0) TTF_Init();
    const float H = static_cast<float>(list.screenHeight);
    for (const auto& item : list.items) {
      if (item.color.a <= 0) continue;
      Op op;
      op.alpha = Channel(item.color.a);
      const SDL_Color c{Channel(item.color.r), Channel(item.color.g), Channel(item.color.b), op.alpha};
      if (item.kind == engine::DrawItem::Kind::Sprite) {
        const int w = std::max(1, static_cast<int>(std::lround(item.size.x)));
        const int h = std::max(1, static_cast<int>(std::lround(item.size.y)));
        const int sw = std::max(1, static_cast<int>(std::lround(w * std::clamp(item.fillAmount, 0.0f, 1.0f))));
        op.dst = {static_cast<int>(std::lround(item.center.x - w / 2.0f)),
                  static_cast<int>(std::lround(H - item.center.y - h / 2.0f)), sw, h};
        op.src = {0, 0, sw, h};
        op.colour = c;
        if (item.sprite && !(item.sprite->shape == engine::SpriteShape::Rect && !item.sprite->bevel)) {
          const uint32_t rgb = (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
          auto px = platform::ShapeRasterizer::RasterizeColoured(platform::ShapeDesc::From(*item.sprite), w, h, rgb,
                                                                  item.sprite->bevel);
          op.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
          SDL_UpdateTexture(op.texture, nullptr, px.data(), w * 4);
          SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
          SDL_SetTextureAlphaMod(op.texture, op.alpha);
        }
        op.angle = item.rotation;
      } else if (item.kind == engine::DrawItem::Kind::Text) {
        TTF_Font* font = Font(static_cast<int>(std::lround(item.fontSize)), item.bold);
        SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, item.text.c_str(), SDL_Color{c.r, c.g, c.b, 255}) : nullptr;
        if (s == nullptr) continue;
        op.texture = SDL_CreateTextureFromSurface(r, s);
        SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(op.texture, op.alpha);
        op.src = {0, 0, s->w, s->h};
        op.dst = {static_cast<int>(std::lround(item.center.x - s->w / 2.0f)),
                  static_cast<int>(std::lround(H - item.center.y - s->h / 2.0f)), s->w, s->h};
        SDL_FreeSurface(s);
      } else {
        const float half = std::max(0.5f, item.width / 2);
        std::vector<engine::Vec2> p = item.points;
        if (item.loop && p.size() > 2) p.push_back(p.front());
        for (size_t i = 0; i + 1 < p.size(); ++i) {
          float dx = p[i + 1].x - p[i].x, dy = -(p[i + 1].y - p[i].y), len = std::sqrt(dx * dx + dy * dy);
          if (len < 1e-4f) continue;
          float nx = -dy / len * half, ny = dx / len * half;
          SDL_FPoint a{p[i].x, H - p[i].y}, b{p[i + 1].x, H - p[i + 1].y};
          SDL_Vertex v[6] = {{{a.x + nx, a.y + ny}, c, {}}, {{a.x - nx, a.y - ny}, c, {}}, {{b.x + nx, b.y + ny}, c, {}},
                             {{a.x - nx, a.y - ny}, c, {}}, {{b.x - nx, b.y - ny}, c, {}}, {{b.x + nx, b.y + ny}, c, {}}};
          op.vertices.insert(op.vertices.end(), v, v + 6);
        }
        op.line = true;
        // Round joints, as the window draws them: a disc of the line's width at each corner.
        const int d = std::max(1, static_cast<int>(std::lround(half * 2)));
        if (half >= 1.5f) {
          const uint32_t rgb = (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
          platform::ShapeDesc disc;
          disc.shape = engine::SpriteShape::Circle;
          auto px = platform::ShapeRasterizer::RasterizeColoured(disc, d, d, rgb, false);
          op.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, d, d);
          SDL_UpdateTexture(op.texture, nullptr, px.data(), d * 4);
          SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
          SDL_SetTextureAlphaMod(op.texture, op.alpha);
          const bool closed = item.loop || (p.size() > 2 && std::fabs(p.front().x - p.back().x) < 0.5f &&
                                            std::fabs(p.front().y - p.back().y) < 0.5f);
          for (size_t i = closed ? 0 : 1; i + 1 < p.size(); ++i)
            op.joints.push_back({static_cast<int>(std::lround(p[i].x - d / 2.0f)),
                                 static_cast<int>(std::lround(H - p[i].y - d / 2.0f)), d, d});
        }
      }
      ops_.push_back(std::move(op));
    }
  }
  ~Baseline() {
    for (auto& op : ops_)
      if (op.texture) SDL_DestroyTexture(op.texture);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
  }
  void Draw() {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, Channel(clear_.r), Channel(clear_.g), Channel(clear_.b), 255);
    SDL_RenderClear(r_);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    for (const auto& op : ops_) {
      if (op.line) {
        SDL_RenderGeometry(r_, nullptr, op.vertices.data(), static_cast<int>(op.vertices.size()), nullptr, 0);
        for (const auto& j : op.joints) SDL_RenderCopy(r_, op.texture, nullptr, &j);
      } else if (op.texture == nullptr) {
        SDL_SetRenderDrawColor(r_, op.colour.r, op.colour.g, op.colour.b, op.colour.a);
        SDL_RenderFillRect(r_, &op.dst);
      } else if (op.angle == 0) {
        SDL_RenderCopy(r_, op.texture, &op.src, &op.dst);
      } else {
        SDL_RenderCopyEx(r_, op.texture, &op.src, &op.dst, -op.angle, nullptr, SDL_FLIP_NONE);
      }
    }
    SDL_RenderPresent(r_);
  }

 private:
  struct Op {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{}, dst{};
    SDL_Color colour{};
    Uint8 alpha = 255;
    double angle = 0;
    bool line = false;
    std::vector<SDL_Vertex> vertices;
    std::vector<SDL_Rect> joints;
  };
  TTF_Font* Font(int size, bool bold) {
    auto& f = fonts_[{size, bold}];
    if (f == nullptr)
      f = TTF_OpenFont((std::string(platform::SdlRenderer::kDefaultFontDir) + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf")).c_str(), size);
    return f;
  }
  SDL_Renderer* r_;
  engine::Color clear_;
  std::vector<Op> ops_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

// An output to draw on: a software renderer over a surface, or an OpenGL window.
struct Output {
  SDL_Surface* surface = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  explicit Output(bool gl) {
    if (!gl) {
      surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
      renderer = SDL_CreateSoftwareRenderer(surface);
      return;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("draw bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    if (window != nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  }
  ~Output() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
  }
};

const char* const kScreenNames[] = {"main", "blocks", "blocks, piece in hand", "hex"};

void BM_DrawGameScreen(benchmark::State& state) {
  const int screen = static_cast<int>(state.range(0));
  const bool gl = state.range(1) == 1, ours = state.range(2) == 1;
  const engine::DrawList& list = GameScreen(screen);
  Output out(gl);
  if (out.renderer == nullptr) {
    state.SkipWithError("no OpenGL window (run under Xvfb for the OpenGL pair)");
    return;
  }
  state.SetLabel(std::string(kScreenNames[screen]) + (gl ? ", OpenGL" : ", software") +
                 (ours ? ", ours" : ", baseline") + ", " + std::to_string(list.items.size()) + " items");
  if (ours) {
    platform::SdlRenderer renderer(out.renderer);
    // The screen as it stands still: its looks were asked for before, as on a resting window.
    renderer.Present(list);
    renderer.Present(list);
    const long long made = renderer.texturesMade();
    for (auto _ : state) renderer.Present(list);
    // A still screen makes no texture: every look is cached.
    state.counters["textures_made"] = static_cast<double>(renderer.texturesMade() - made);
  } else {
    Baseline baseline(out.renderer, list);
    baseline.Draw();
    for (auto _ : state) baseline.Draw();
  }
}

template <int kGl>
void PairedArgs(benchmark::internal::Benchmark* b) {
  for (int screen = 0; screen < 4; ++screen)
    for (int ours : {0, 1}) b->Args({screen, kGl, ours});
}
// Args: the screen; OpenGL (1) or software (0); the baseline (0) or ours (1), side by side. The
// software renderer draws on the calling thread, so its figure is that thread's time, which other
// work on the machine hardly changes; Mesa draws on threads of its own, so OpenGL takes the wall clock.
BENCHMARK(BM_DrawGameScreen)->Apply(PairedArgs<0>)->ArgNames({"screen", "gl", "ours"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawGameScreen)
    ->Apply(PairedArgs<1>)
    ->ArgNames({"screen", "gl", "ours"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
