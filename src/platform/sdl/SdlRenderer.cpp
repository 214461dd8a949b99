#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/CoverPlan.h"
#include "platform/sdl/ShapeRasterizer.h"

namespace platform {
namespace {

#ifndef __EMSCRIPTEN__
// SDL2_image's PNG writer, looked up at the first screenshot: the library and the image codecs
// it brings along are not loaded for a game that takes none.
using SavePng = int (*)(SDL_Surface*, const char*);
struct PngLookup {
  SavePng writer = nullptr;
  std::string failure;  // why there is no writer, kept: the loader says it only once
};
const PngLookup& PngWriter() {
  static const PngLookup lookup = [] {
    PngLookup found;
    void* lib = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (lib != nullptr) found.writer = reinterpret_cast<SavePng>(dlsym(lib, "IMG_SavePNG"));
    if (found.writer == nullptr) {
      const char* why = dlerror();
      found.failure = why != nullptr ? why : "SDL2_image's PNG writer was not found";
    }
    return found;
  }();
  return lookup;
}
#endif

// A screen's looks take two or three megabytes at 1:1 (a panel a few more); what is over the
// budget and not on screen goes, so a long game does not gather every size and colour it saw.
// A budget not far above one screen keeps the window's size steady over a long game (a larger
// one filled up and emptied by turns with the looks of the moment); what a screen uses is never
// dropped while it shows, and going back to a screen only makes its looks again.
constexpr size_t kShapeBytes = size_t{4} << 20;
constexpr size_t kShapeEntries = 512;
constexpr size_t kTextBytes = size_t{3} << 20;
constexpr size_t kTextEntries = 160;
constexpr size_t kMaxFonts = 8;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

uint32_t Rgb(const engine::Color& c) {
  return (static_cast<uint32_t>(Channel(c.r)) << 16) | (static_cast<uint32_t>(Channel(c.g)) << 8) | Channel(c.b);
}

size_t Mix(size_t h, size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }

size_t FloatBits(float f) {
  uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Stand-in textures are made at sizes rounded to about 3 %, so a tween that grows a sprite reuses
// a handful of them instead of making one per frame; linear filtering hides the difference.
int Quantize(float pixels) {
  int p = std::max(1, static_cast<int>(std::ceil(pixels - 0.01f)));
  if (p <= 48) return p;
  int step = p / 32;
  return (p + step - 1) / step * step;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const std::vector<uint32_t>& pixels, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (t == nullptr) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

// The symbol a sprite carries, as a sprite of its own: an icon over the whole picture.
engine::Sprite MarkSprite(const engine::Sprite& sprite) {
  engine::Sprite mark;
  mark.shape = engine::SpriteShape::Icon;
  mark.icon = sprite.mark;
  mark.name = sprite.name;
  return mark;
}

uint32_t MarkRgba(const engine::Sprite& sprite) {
  if (sprite.mark.empty()) return 0;
  const engine::Color& m = sprite.markColor;
  return (static_cast<uint32_t>(Channel(m.r)) << 24) | (static_cast<uint32_t>(Channel(m.g)) << 16) |
         (static_cast<uint32_t>(Channel(m.b)) << 8) | Channel(m.a);
}

// `over` laid on `under` in place (straight alpha, ARGB8888), its alpha scaled by `alpha` and, when
// `rgb` is given, its colour replaced by it.
void LayOver(std::vector<uint32_t>& under, const std::vector<uint32_t>& over, float alpha, int64_t rgb) {
  for (size_t i = 0; i < under.size() && i < over.size(); ++i) {
    const float oa = static_cast<float>(over[i] >> 24) / 255.0f * alpha;
    if (oa <= 0) continue;
    const float ua = static_cast<float>(under[i] >> 24) / 255.0f;
    const float all = oa + ua * (1 - oa);
    const uint32_t oc = rgb >= 0 ? static_cast<uint32_t>(rgb) : over[i];
    uint32_t c = 0;
    for (int k = 0; k < 3; ++k) {
      const float o = static_cast<float>((oc >> (16 - 8 * k)) & 0xFF);
      const float u = static_cast<float>((under[i] >> (16 - 8 * k)) & 0xFF);
      const float v = all > 0 ? (o * oa + u * ua * (1 - oa)) / all : 0;
      c |= static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f))) << (16 - 8 * k);
    }
    under[i] = (static_cast<uint32_t>(std::lround(std::clamp(all, 0.0f, 1.0f) * 255.0f)) << 24) | c;
  }
}

// The exact picture of a sprite in one colour: the shape with its bevel, or with its finish (gloss,
// wood, neon) laid over, and its symbol on top in the symbol's own colour.
std::vector<uint32_t> ExactPixels(const engine::Sprite& sprite, const ShapeDesc& desc, int width, int height,
                                  uint32_t rgb) {
  const bool finished = sprite.finish != engine::SpriteFinish::Flat;
  std::vector<uint32_t> px = ShapeRasterizer::RasterizeColoured(desc, width, height, rgb, sprite.bevel && !finished);
  if (finished) LayOver(px, ShapeRasterizer::RasterizeFinish(desc, width, height), 1, -1);
  if (!sprite.mark.empty()) {
    const engine::Sprite mark = MarkSprite(sprite);
    const engine::Color& m = sprite.markColor;
    const uint32_t markRgb = (static_cast<uint32_t>(Channel(m.r)) << 16) | (static_cast<uint32_t>(Channel(m.g)) << 8) |
                             Channel(m.b);
    LayOver(px, ShapeRasterizer::Rasterize(ShapeDesc::From(mark), width, height), m.a, markRgb);
  }
  return px;
}

}  // namespace

size_t SdlRenderer::KeyHash::operator()(const ShapeKey& k) const {
  size_t h = std::hash<std::string>()(k.icon);
  for (size_t v : {static_cast<size_t>(k.shape), FloatBits(k.cornerRadius), FloatBits(k.strokeWidth),
                   static_cast<size_t>(k.width), static_cast<size_t>(k.height), static_cast<size_t>(k.rgb),
                   static_cast<size_t>(k.kind * 2 + (k.bevel ? 1 : 0)), static_cast<size_t>(k.finish),
                   std::hash<std::string>()(k.mark), static_cast<size_t>(k.markRgba)})
    h = Mix(h, v);
  return h;
}

size_t SdlRenderer::KeyHash::operator()(const TextKey& k) const {
  size_t h = std::hash<std::string>()(k.text);
  for (size_t v : {static_cast<size_t>(k.pixelSize), static_cast<size_t>(k.wrapWidth), static_cast<size_t>(k.align),
                   static_cast<size_t>(k.bold), static_cast<size_t>(k.rgb)})
    h = Mix(h, v);
  return h;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontDir)
    : renderer_(renderer), fontDir_(std::move(fontDir)), shapes_(kShapeBytes, kShapeEntries),
      texts_(kTextBytes, kTextEntries) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && std::strcmp(info.name, "software") == 0;
  if (TTF_WasInit() == 0) {
    if (TTF_Init() != 0) {
      engine::Log::Error(std::string("SDL_ttf: ") + TTF_GetError());
      fontsOk_ = false;
    } else {
      ttfOwned_ = true;
    }
  }
}

SdlRenderer::~SdlRenderer() {
  shapes_.Clear();
  texts_.Clear();
  for (auto& [key, font] : fonts_)
    if (font != nullptr) TTF_CloseFont(font);
  if (target_ != nullptr) SDL_DestroyTexture(target_);
  if (ttfOwned_) TTF_Quit();
}

namespace {

// The whole-pixel size of the texture a sprite item is drawn from at `scale`; false for an item
// drawn with none (a plain rectangle, or nothing at all to show).
bool TextureSize(const engine::DrawItem& item, float scale, int& width, int& height) {
  const engine::Sprite* sprite = item.sprite.get();
  const float w = item.size.x * scale, h = item.size.y * scale;
  if (w <= 0 || h <= 0 || std::clamp(item.fillAmount, 0.0f, 1.0f) <= 0 || sprite == nullptr ||
      (sprite->shape == engine::SpriteShape::Rect && !sprite->bevel))
    return false;
  width = std::max(1, static_cast<int>(std::lround(w)));
  height = std::max(1, static_cast<int>(std::lround(h)));
  return true;
}

// A plain rectangle, unturned and wholly filled: drawn as a fill.
bool IsPlainFill(const engine::DrawItem& item) {
  const engine::Sprite* sprite = item.sprite.get();
  return item.kind == engine::DrawItem::Kind::Sprite && item.rotation == 0.0f && item.fillAmount >= 1.0f &&
         (sprite == nullptr || (sprite->shape == engine::SpriteShape::Rect && !sprite->bevel));
}

// A plain rectangle of full opacity, unturned and wholly filled: drawn over what is under it.
bool IsOpaqueFill(const engine::DrawItem& item) { return IsPlainFill(item) && Channel(item.color.a) == 255; }

// A plain fill over the whole screen, opaque or not.
bool SpansScreen(const engine::DrawItem& item, int screenW, int screenH) {
  const float hw = item.size.x / 2, hh = item.size.y / 2;
  return IsPlainFill(item) && item.center.x - hw <= 0 && item.center.x + hw >= static_cast<float>(screenW) &&
         item.center.y - hh <= 0 && item.center.y + hh >= static_cast<float>(screenH);
}

bool CoversScreen(const engine::DrawItem& item, int screenW, int screenH) {
  return IsOpaqueFill(item) && SpansScreen(item, screenW, screenH);
}

// The smallest whole-pixel rectangle holding (x0, y0)-(x1, y1).
SDL_Rect Outward(float x0, float y0, float x1, float y1) {
  const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
  return SDL_Rect{left, top, static_cast<int>(std::ceil(x1)) - left, static_cast<int>(std::ceil(y1)) - top};
}

// The first item that shows: everything under the last opaque fill of the whole screen is hidden
// (a screen's backdrop over the one behind it), so none of its looks is made or drawn.
size_t FirstShown(const engine::DrawList& frame, int screenW, int screenH) {
  for (size_t i = frame.items.size(); i-- > 0;)
    if (CoversScreen(frame.items[i], screenW, screenH)) return i;
  return 0;
}

}  // namespace

void SdlRenderer::EnsureTarget(int width, int height) {
  if (target_ != nullptr && targetW_ == width && targetH_ == height) return;
  if (target_ != nullptr) SDL_DestroyTexture(target_);
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (target_ == nullptr) engine::Log::Error(std::string("Frame texture: ") + SDL_GetError());
  targetW_ = width;
  targetH_ = height;
}

void SdlRenderer::BeginFrame(const engine::DrawList& frame) {
  ++frame_;
  SDL_SetRenderTarget(renderer_, nullptr);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  fit_ = ScreenFit::Compute(frame.screenWidth > 0 ? frame.screenWidth : outW,
                            frame.screenHeight > 0 ? frame.screenHeight : outH, outW, outH);
}

void SdlRenderer::Draw(const engine::DrawList& frame) {
  BeginFrame(frame);
  EnsureTarget(fit_.width, fit_.height);
  SDL_SetRenderTarget(renderer_, target_);
  const engine::Color& c = frame.clearColor;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), 255);
  SDL_RenderClear(renderer_);
  exactOnly_ = true;
  DrawItems(frame, 0, 0);
  exactOnly_ = false;
  SDL_SetRenderTarget(renderer_, nullptr);
  targetCurrent_ = true;
  EndFrame();
}

void SdlRenderer::Present(const engine::DrawList& frame) {
  BeginFrame(frame);
  const int outW = fit_.windowWidth, outH = fit_.windowHeight;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_Rect screen{static_cast<int>(fit_.offsetX), static_cast<int>(fit_.offsetY), fit_.width, fit_.height};
  const engine::Color& c = frame.clearColor;
  // The screen's colour fills the window at once when there are no bars; else bars, then screen.
  // A backdrop over the whole screen fills it anyway.
  const bool bars = screen.x != 0 || screen.y != 0 || screen.w != outW || screen.h != outH;
  const size_t first = FirstShown(frame, fit_.logicalWidth, fit_.logicalHeight);
  const bool covered = !frame.items.empty() && CoversScreen(frame.items[first], fit_.logicalWidth, fit_.logicalHeight);
  if (bars) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  originX_ = fit_.offsetX;
  originY_ = fit_.offsetY;
  if (PlanCovers(frame, covered ? first + 1 : first, screen)) {
    FillUnderCovers(frame, covered ? frame.items[first].color : c, covered ? first + 1 : first);
    baseFilled_ = covered;
  } else if (!covered) {
    SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), 255);
    if (bars)
      SDL_RenderFillRect(renderer_, &screen);
    else
      SDL_RenderClear(renderer_);
  }
  // Items reaching past the screen's edge stay out of the bars.
  SDL_RenderSetClipRect(renderer_, &screen);
  DrawItems(frame, fit_.offsetX, fit_.offsetY);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderPresent(renderer_);
  shown_ = frame;
  hasShown_ = true;
  ++framesShown_;
  stale_ = false;
  provisional_ = usedStandIn_;
  // A screenshot's texture is only kept until the next frame shown.
  if (target_ != nullptr) {
    SDL_DestroyTexture(target_);
    target_ = nullptr;
  }
  targetCurrent_ = false;
  EndFrame();
}

void SdlRenderer::EndFrame() {
  shapes_.Trim(frame_);
  texts_.Trim(frame_);
  if (fonts_.size() > kMaxFonts) {
    // Fonts are only held during a call, so all of them may go; the sizes in use come back.
    for (auto& [key, font] : fonts_)
      if (font != nullptr) TTF_CloseFont(font);
    fonts_.clear();
  }
}

void SdlRenderer::DrawItems(const engine::DrawList& frame, float originX, float originY) {
  originX_ = originX;
  originY_ = originY;
  usedStandIn_ = false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const size_t first = FirstShown(frame, fit_.logicalWidth, fit_.logicalHeight);
  RasterizeAhead(frame, first);
  for (size_t i = first; i < frame.items.size(); ++i) {
    const engine::DrawItem& item = frame.items[i];
    if (item.color.a <= 0.0f) continue;
    if (coversPlanned_ && i <= lastCover_) {
      // The plan filled the backdrop already, and blends the covers only where items lie.
      if (i == first && baseFilled_) continue;
      if (SpansScreen(item, fit_.logicalWidth, fit_.logicalHeight)) {
        SDL_SetRenderDrawColor(renderer_, Channel(item.color.r), Channel(item.color.g), Channel(item.color.b),
                               Channel(item.color.a));
        SDL_RenderFillRects(renderer_, coverPlan_.busy.data(), static_cast<int>(coverPlan_.busy.size()));
        continue;
      }
    }
    switch (item.kind) {
      case engine::DrawItem::Kind::Sprite: DrawSprite(item); break;
      case engine::DrawItem::Kind::Text: DrawText(item); break;
      case engine::DrawItem::Kind::Line: DrawLine(item); break;
    }
  }
  ahead_.clear();
  coversPlanned_ = false;
  baseFilled_ = false;
}

bool SdlRenderer::PlanCovers(const engine::DrawList& frame, size_t from, const SDL_Rect& screen) {
  coversPlanned_ = false;
  // Only the software renderer: its blends are the same sum for every pixel, and reading one pixel
  // back costs nothing there.
  if (!software_) return false;
  size_t last = frame.items.size();
  for (size_t i = frame.items.size(); i-- > from;) {
    const engine::DrawItem& item = frame.items[i];
    if (item.color.a > 0.0f && SpansScreen(item, fit_.logicalWidth, fit_.logicalHeight)) {
      last = i;
      break;
    }
  }
  if (last == frame.items.size()) return false;
  std::vector<SDL_Rect> reached;
  for (size_t i = from; i < last; ++i) {
    const engine::DrawItem& item = frame.items[i];
    if (item.color.a <= 0.0f || SpansScreen(item, fit_.logicalWidth, fit_.logicalHeight)) continue;
    reached.push_back(Reach(item));
  }
  if (!CoverPlan::Make(screen, reached, coverPlan_)) return false;
  lastCover_ = last;
  coversPlanned_ = true;
  ++coverPlans_;
  return true;
}

void SdlRenderer::FillUnderCovers(const engine::DrawList& frame, const engine::Color& backdrop, size_t from) {
  // One idle pixel takes the backdrop and every cover in turn, as SDL blends them; all the idle
  // part is that pixel's colour, and the busy part starts from the backdrop.
  const SDL_Rect& any = coverPlan_.idle.front();
  const SDL_Rect pixel{any.x, any.y, 1, 1};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Channel(backdrop.r), Channel(backdrop.g), Channel(backdrop.b), 255);
  SDL_RenderFillRect(renderer_, &pixel);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (size_t i = from; i <= lastCover_; ++i) {
    const engine::DrawItem& item = frame.items[i];
    if (item.color.a <= 0.0f || !SpansScreen(item, fit_.logicalWidth, fit_.logicalHeight)) continue;
    SDL_SetRenderDrawColor(renderer_, Channel(item.color.r), Channel(item.color.g), Channel(item.color.b),
                           Channel(item.color.a));
    SDL_RenderFillRect(renderer_, &pixel);
  }
  Uint32 argb = 0;
  const bool read = SDL_RenderReadPixels(renderer_, &pixel, SDL_PIXELFORMAT_ARGB8888, &argb, 4) == 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (read) {
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                           static_cast<Uint8>(argb), 255);
    SDL_RenderFillRects(renderer_, coverPlan_.idle.data(), static_cast<int>(coverPlan_.idle.size()));
  } else {
    // Nothing read back: the covers are blended over the whole screen after all.
    coverPlan_.busy.insert(coverPlan_.busy.end(), coverPlan_.idle.begin(), coverPlan_.idle.end());
  }
  SDL_SetRenderDrawColor(renderer_, Channel(backdrop.r), Channel(backdrop.g), Channel(backdrop.b), 255);
  SDL_RenderFillRects(renderer_, coverPlan_.busy.data(), static_cast<int>(coverPlan_.busy.size()));
}

SDL_Rect SdlRenderer::Reach(const engine::DrawItem& item) {
  const float s = fit_.scale;
  const float flip = static_cast<float>(fit_.logicalHeight);
  switch (item.kind) {
    case engine::DrawItem::Kind::Sprite: {
      const float cx = originX_ + item.center.x * s, cy = originY_ + (flip - item.center.y) * s;
      float hw = std::fabs(item.size.x * s) / 2, hh = std::fabs(item.size.y * s) / 2;
      if (item.rotation != 0.0f) hw = hh = std::hypot(hw, hh);
      return Outward(cx - hw, cy - hh, cx + hw, cy + hh);
    }
    case engine::DrawItem::Kind::Text: {
      SDL_Rect dst{0, 0, 0, 0};
      TextCache::Entry* tex = PlaceText(item, dst);
      if (tex == nullptr || item.rotation == 0.0f) return dst;
      const float cx = static_cast<float>(dst.x) + static_cast<float>(dst.w) / 2;
      const float cy = static_cast<float>(dst.y) + static_cast<float>(dst.h) / 2;
      const float r = std::hypot(static_cast<float>(dst.w), static_cast<float>(dst.h)) / 2;
      return Outward(cx - r, cy - r, cx + r, cy + r);
    }
    case engine::DrawItem::Kind::Line: {
      if (item.points.empty()) return SDL_Rect{0, 0, 0, 0};
      const float half = std::max(0.5f, item.width * s / 2) + 1;
      float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
      for (const auto& p : item.points) {
        const float x = originX_ + p.x * s, y = originY_ + (flip - p.y) * s;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
      return Outward(x0 - half, y0 - half, x1 + half, y1 + half);
    }
  }
  // An item of a kind not known here: it may draw anywhere.
  return Outward(originX_, originY_, originX_ + static_cast<float>(fit_.width), originY_ + static_cast<float>(fit_.height));
}

SdlRenderer::ShapeKey SdlRenderer::ExactKey(const engine::Sprite& sprite, const ShapeDesc& desc, int width, int height,
                                            uint32_t rgb) {
  return ShapeKey{static_cast<int>(desc.shape), desc.cornerRadius, desc.strokeWidth, desc.icon, width, height, rgb, 0,
                  sprite.bevel, static_cast<int>(sprite.finish), sprite.mark, MarkRgba(sprite)};
}

bool SdlRenderer::MakesExactNow(const ShapeCache::Entry* entry) const {
  // A look seen for the first time may be a passing frame of a tween: it gets a stand-in, and
  // its own texture only when the next frame asks for it again. The very first frame has no
  // stand-ins to reuse and nothing moving yet, so it rasterises each look once, exactly.
  if (entry != nullptr && entry->texture != nullptr) return false;
  const uint64_t lastAsked = entry != nullptr ? entry->lastAsked : 0;
  return exactOnly_ || !hasShown_ || lastAsked + 1 == frame_;
}

void SdlRenderer::RasterizeAhead(const engine::DrawList& frame, size_t first) {
#ifndef __EMSCRIPTEN__
  // Below this many pixels in all, a frame's new looks are made one after the other: starting
  // threads would cost more than it saves.
  constexpr size_t kAheadPixels = 64 * 1024;
  // Threads beside the drawing one that make looks ahead.
  constexpr size_t kAheadHelpers = 3;
  struct Job {
    const engine::Sprite* sprite;
    ShapeDesc desc;
    int width, height;
    uint32_t rgb;
    std::vector<uint32_t>* pixels;
  };
  std::vector<Job> jobs;
  size_t pixels = 0;
  for (size_t i = first; i < frame.items.size(); ++i) {
    const engine::DrawItem& item = frame.items[i];
    int w = 0, h = 0;
    if (item.kind != engine::DrawItem::Kind::Sprite || item.color.a <= 0.0f || !TextureSize(item, fit_.scale, w, h))
      continue;
    ShapeDesc desc = ShapeDesc::From(*item.sprite);
    const uint32_t rgb = Rgb(item.color);
    ShapeKey key = ExactKey(*item.sprite, desc, w, h, rgb);
    if (!MakesExactNow(shapes_.Find(key))) continue;
    auto [slot, added] = ahead_.try_emplace(std::move(key));
    if (!added) continue;
    jobs.push_back(Job{item.sprite.get(), std::move(desc), w, h, rgb, &slot->second});
    pixels += static_cast<size_t>(w) * static_cast<size_t>(h);
  }
  if (jobs.size() < 2 || pixels < kAheadPixels) {
    ahead_.clear();
    return;
  }
  // The largest first, so that no thread is left with a large look when the others are done.
  std::sort(jobs.begin(), jobs.end(),
            [](const Job& a, const Job& b) { return int64_t{a.width} * a.height > int64_t{b.width} * b.height; });
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t j = next++; j < jobs.size(); j = next++)
      *jobs[j].pixels = ExactPixels(*jobs[j].sprite, jobs[j].desc, jobs[j].width, jobs[j].height, jobs[j].rgb);
  };
  std::vector<std::thread> helpers;
  try {
    for (size_t k = 0; k < std::min(kAheadHelpers, jobs.size() - 1); ++k) helpers.emplace_back(work);
  } catch (const std::system_error&) {
    // No thread to be had: the drawing thread makes the rest itself.
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  looksMadeAhead_ += static_cast<long long>(jobs.size());
#else
  (void)frame;
  (void)first;
#endif
}

SdlRenderer::ShapeCache::Entry* SdlRenderer::ExactShape(const engine::Sprite* sprite, int width, int height,
                                                               uint32_t rgb) {
  const ShapeDesc desc = ShapeDesc::From(*sprite);
  ShapeKey key = ExactKey(*sprite, desc, width, height, rgb);
  ShapeCache::Entry& entry = shapes_.Slot(key);
  if (entry.texture == nullptr) {
    if (!MakesExactNow(&entry)) {
      entry.lastAsked = frame_;
      return nullptr;
    }
    ++texturesMade_;
    auto ready = ahead_.find(key);
    const std::vector<uint32_t> pixels = ready != ahead_.end() && !ready->second.empty()
                                             ? std::move(ready->second)
                                             : ExactPixels(*sprite, desc, width, height, rgb);
    shapes_.Fill(entry, MakeTexture(renderer_, pixels, width, height), width, height);
    if (entry.texture == nullptr) return nullptr;
  }
  entry.lastAsked = entry.lastUsed = frame_;
  return &entry;
}

SdlRenderer::ShapeCache::Entry* SdlRenderer::WhiteShape(const engine::Sprite* sprite, int width, int height,
                                                               int kind) {
  const ShapeDesc desc = sprite != nullptr ? ShapeDesc::From(*sprite) : ShapeDesc{};
  ShapeKey key{static_cast<int>(desc.shape), desc.cornerRadius, desc.strokeWidth, desc.icon, width, height, 0xFFFFFF,
               kind, false, kind == 3 ? static_cast<int>(desc.finish) : 0, {}, 0};
  ShapeCache::Entry& entry = shapes_.Slot(key);
  if (entry.texture == nullptr) {
    ++texturesMade_;
    auto pixels = kind == 3   ? ShapeRasterizer::RasterizeFinish(desc, width, height)
                  : kind == 2 ? ShapeRasterizer::RasterizeBevel(desc, width, height)
                              : ShapeRasterizer::Rasterize(desc, width, height);
    shapes_.Fill(entry, MakeTexture(renderer_, pixels, width, height), width, height);
    if (entry.texture == nullptr) return nullptr;
  }
  entry.lastAsked = entry.lastUsed = frame_;
  return &entry;
}

void SdlRenderer::DrawSprite(const engine::DrawItem& item) {
  const float s = fit_.scale;
  const float w = item.size.x * s, h = item.size.y * s;
  const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
  if (w <= 0 || h <= 0 || fill <= 0) return;
  const float cx = originX_ + item.center.x * s;
  const float cy = originY_ + (static_cast<float>(fit_.logicalHeight) - item.center.y) * s;
  const engine::Sprite* sprite = item.sprite.get();
  if (sprite != nullptr && sprite->shape == engine::SpriteShape::Icon && !warnedIcons_[sprite->icon] &&
      ShapeRasterizer::NormalizeIcon(sprite->icon).empty()) {
    warnedIcons_[sprite->icon] = true;
    engine::Log::Warning("Unknown icon \"" + sprite->icon + "\" on sprite " + sprite->name);
  }
  const SDL_Color tint{Channel(item.color.r), Channel(item.color.g), Channel(item.color.b), Channel(item.color.a)};
  // Rotation is counter-clockwise on a y-up screen; SDL turns clockwise on a y-down one. A turned
  // sprite is a textured quad: SDL's software renderer turns a copy by building a turned surface
  // per draw, several times slower than drawing two triangles.
  const double angle = -static_cast<double>(item.rotation);
  const float rad = static_cast<float>(angle) * engine::kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
  auto quad = [&](SDL_Texture* texture, SDL_Color colour, const SDL_FRect& dst, float u1) {
    const SDL_FPoint corners[4] = {{dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
    const SDL_FPoint uv[4] = {{0, 0}, {u1, 0}, {u1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int k = 0; k < 4; ++k) {
      float dx = corners[k].x - cx, dy = corners[k].y - cy;
      v[k] = SDL_Vertex{{cx + dx * cs - dy * sn, cy + dx * sn + dy * cs}, colour, uv[k]};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
  };
  // A plain rectangle is a fill, with no texture at all.
  if (sprite == nullptr || (sprite->shape == engine::SpriteShape::Rect && !sprite->bevel)) {
    if (angle == 0.0) {
      const int x0 = static_cast<int>(std::lround(cx - w / 2)), y0 = static_cast<int>(std::lround(cy - h / 2));
      const SDL_Rect r{x0, y0, static_cast<int>(std::lround(cx - w / 2 + w * fill)) - x0,
                       static_cast<int>(std::lround(cy + h / 2)) - y0};
      SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
      // An opaque fill replaces what is under it: the same pixels as blending, at a plain fill's cost.
      if (IsOpaqueFill(item)) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(renderer_, &r);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else {
      quad(nullptr, tint, SDL_FRect{cx - w / 2, cy - h / 2, w * fill, h}, 1);
    }
    return;
  }
  // Whole pixels at the texture's own size: a plain copy, no stretch and no blur.
  int tw = 1, th = 1;
  TextureSize(item, s, tw, th);
  if (auto* tex = ExactShape(sprite, tw, th, Rgb(item.color))) {
    const int x0 = static_cast<int>(std::lround(cx - static_cast<float>(tw) / 2));
    const int y0 = static_cast<int>(std::lround(cy - static_cast<float>(th) / 2));
    const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(tw) * fill)));
    SDL_SetTextureAlphaMod(tex->texture, tint.a);
    // Texel for pixel, a copy needs no filtering (OpenGL would still take four samples a pixel);
    // a turned one does.
    ShapeCache::Sample(*tex, angle == 0.0);
    if (angle == 0.0) {
      const SDL_Rect src{0, 0, sw, th}, dst{x0, y0, sw, th};
      SDL_RenderCopy(renderer_, tex->texture, &src, &dst);
    } else {
      quad(tex->texture, SDL_Color{255, 255, 255, tint.a},
           SDL_FRect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(sw), static_cast<float>(th)},
           static_cast<float>(sw) / static_cast<float>(tw));
    }
    return;
  }
  // The stand-in: a white texture of about the size, tinted and scaled, and the bevel over it.
  usedStandIn_ = true;
  const SDL_FRect dst{cx - w / 2, cy - h / 2, w * fill, h};
  auto standIn = [&](ShapeCache::Entry* tex, SDL_Color colour) {
    if (tex == nullptr) return;
    ShapeCache::Sample(*tex, false);
    SDL_SetTextureColorMod(tex->texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(tex->texture, colour.a);
    const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(tex->width) * fill)));
    if (angle == 0.0) {
      const SDL_Rect src{0, 0, sw, tex->height};
      SDL_RenderCopyF(renderer_, tex->texture, &src, &dst);
    } else {
      quad(tex->texture, colour, dst, static_cast<float>(sw) / static_cast<float>(tex->width));
    }
  };
  standIn(WhiteShape(sprite, Quantize(w), Quantize(h), 1), tint);
  if (sprite->finish != engine::SpriteFinish::Flat)
    standIn(WhiteShape(sprite, Quantize(w), Quantize(h), 3), SDL_Color{255, 255, 255, tint.a});
  else if (sprite->bevel)
    standIn(WhiteShape(sprite, Quantize(w), Quantize(h), 2), SDL_Color{255, 255, 255, tint.a});
  if (!sprite->mark.empty()) {
    const engine::Sprite mark = MarkSprite(*sprite);
    const engine::Color& m = sprite->markColor;
    standIn(WhiteShape(&mark, Quantize(w), Quantize(h), 1),
            SDL_Color{Channel(m.r), Channel(m.g), Channel(m.b), Channel(m.a * item.color.a)});
  }
}

void SdlRenderer::DrawLine(const engine::DrawItem& item) {
  if (item.points.size() < 2 || item.width <= 0) return;
  const float s = fit_.scale;
  const float half = std::max(0.5f, item.width * s / 2);
  SDL_Color col{Channel(item.color.r), Channel(item.color.g), Channel(item.color.b), Channel(item.color.a)};
  std::vector<SDL_FPoint> pts;
  for (const auto& p : item.points)
    pts.push_back({originX_ + p.x * s, originY_ + (static_cast<float>(fit_.logicalHeight) - p.y) * s});
  if (item.loop && pts.size() > 2) pts.push_back(pts.front());
  // A line whose last point lies on its first is closed too, and is joined there like a loop.
  const bool closed = item.loop || (pts.size() > 2 && std::fabs(pts.front().x - pts.back().x) < 0.5f &&
                                    std::fabs(pts.front().y - pts.back().y) < 0.5f);
  std::vector<SDL_Vertex> verts;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    float dx = pts[i + 1].x - pts[i].x, dy = pts[i + 1].y - pts[i].y;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-4f) continue;
    float nx = -dy / len * half, ny = dx / len * half;
    SDL_Vertex a{{pts[i].x + nx, pts[i].y + ny}, col, {0, 0}}, b{{pts[i].x - nx, pts[i].y - ny}, col, {0, 0}};
    SDL_Vertex c{{pts[i + 1].x + nx, pts[i + 1].y + ny}, col, {0, 0}}, d{{pts[i + 1].x - nx, pts[i + 1].y - ny}, col, {0, 0}};
    verts.insert(verts.end(), {a, b, c, b, d, c});
  }
  if (!verts.empty()) SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
  // Round joints so thick polylines do not show notches at the corners: discs drawn as sprites,
  // so they share the sprites' textures by look.
  if (half >= 1.5f) {
    static const engine::SpritePtr disc = [] {
      auto d = std::make_shared<engine::Sprite>();
      d->shape = engine::SpriteShape::Circle;
      return d;
    }();
    engine::DrawItem joint;
    joint.sprite = disc;
    joint.color = item.color;
    joint.size = {half * 2 / s, half * 2 / s};
    // Inner points of an open line; every point of a closed one (its last point repeats the first).
    for (size_t i = closed ? 0 : 1; i + 1 < pts.size(); ++i) {
      joint.center = {(pts[i].x - originX_) / s, static_cast<float>(fit_.logicalHeight) - (pts[i].y - originY_) / s};
      DrawSprite(joint);
    }
  }
}

TTF_Font* SdlRenderer::Font(int pixelSize, bool bold) {
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = nullptr;
  if (fontsOk_) {
    std::string path = fontDir_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
      engine::Log::Error("Font " + path + ": " + TTF_GetError());
      fontsOk_ = false;
    }
  }
  fonts_[key] = font;
  return font;
}

engine::Vec2 SdlRenderer::MeasureText(const std::string& text, float fontSize, bool bold) {
  int size = std::max(1, static_cast<int>(std::lround(fontSize)));
  TTF_Font* font = Font(size, bold);
  if (font == nullptr) return {0.55f * fontSize * static_cast<float>(text.size()), 1.17f * fontSize};
  int w = 0, h = 0;
  if (!text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(TTF_FontHeight(font))};
}

SdlRenderer::TextCache::Entry* SdlRenderer::TextTexture(const engine::DrawItem& item, int pixelSize,
                                                              int wrapWidth) {
  using A = engine::TextAlign;
  const bool left = item.align == A::UpperLeft || item.align == A::MiddleLeft || item.align == A::LowerLeft;
  const bool right = item.align == A::UpperRight || item.align == A::MiddleRight || item.align == A::LowerRight;
  const int wrapAlign = left ? TTF_WRAPPED_ALIGN_LEFT : right ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER;
  const uint32_t rgb = Rgb(item.color);
  TextCache::Entry& entry = texts_.Slot(TextKey{item.text, pixelSize, wrapWidth, wrapAlign, item.bold, rgb});
  if (entry.texture == nullptr) {
    TTF_Font* font = Font(pixelSize, item.bold);
    if (font == nullptr) return nullptr;
    const SDL_Color colour{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    // A text of one line that fits is rendered at its own size; only a text that really wraps
    // takes the wrap width (a wrapped render is as wide as its wrap width, whatever the text).
    int tw = 0, th = 0;
    const bool oneLine = item.text.find('\n') == std::string::npos &&
                         (wrapWidth <= 0 || (TTF_SizeUTF8(font, item.text.c_str(), &tw, &th) == 0 && tw <= wrapWidth));
    SDL_Surface* surface = nullptr;
    ++texturesMade_;
    if (oneLine) {
      surface = TTF_RenderUTF8_Blended(font, item.text.c_str(), colour);
    } else {
      TTF_SetFontWrappedAlign(font, wrapAlign);
      surface = TTF_RenderUTF8_Blended_Wrapped(font, item.text.c_str(), colour, static_cast<Uint32>(wrapWidth));
    }
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    texts_.Fill(entry, texture, w, h);
  }
  entry.lastAsked = entry.lastUsed = frame_;
  return &entry;
}

SdlRenderer::TextCache::Entry* SdlRenderer::PlaceText(const engine::DrawItem& item, SDL_Rect& dst) {
  if (item.text.empty()) return nullptr;
  const float s = fit_.scale;
  const int pixelSize = static_cast<int>(std::lround(item.fontSize * s));
  if (pixelSize < 1) return nullptr;
  const float w = item.size.x * s, h = item.size.y * s;
  const int wrapWidth = item.wrap && w >= 1 ? static_cast<int>(std::floor(w)) : 0;
  TextCache::Entry* tex = TextTexture(item, pixelSize, wrapWidth);
  if (tex == nullptr) return nullptr;
  using A = engine::TextAlign;
  const float left = originX_ + item.center.x * s - w / 2;
  const float top = originY_ + (static_cast<float>(fit_.logicalHeight) - item.center.y) * s - h / 2;
  const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
  float x = left + (w - tw) / 2, y = top + (h - th) / 2;
  switch (item.align) {
    case A::UpperLeft: case A::MiddleLeft: case A::LowerLeft: x = left; break;
    case A::UpperRight: case A::MiddleRight: case A::LowerRight: x = left + w - tw; break;
    default: break;
  }
  switch (item.align) {
    case A::UpperLeft: case A::UpperCenter: case A::UpperRight: y = top; break;
    case A::LowerLeft: case A::LowerCenter: case A::LowerRight: y = top + h - th; break;
    default: break;
  }
  // Whole pixels keep glyph edges sharp.
  dst = SDL_Rect{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), tex->width, tex->height};
  return tex;
}

void SdlRenderer::DrawText(const engine::DrawItem& item) {
  SDL_Rect dst{0, 0, 0, 0};
  TextCache::Entry* tex = PlaceText(item, dst);
  if (tex == nullptr) return;
  SDL_SetTextureAlphaMod(tex->texture, Channel(item.color.a));
  TextCache::Sample(*tex, item.rotation == 0.0f);
  if (item.rotation == 0.0f) {
    SDL_RenderCopy(renderer_, tex->texture, nullptr, &dst);
  } else {
    SDL_RenderCopyEx(renderer_, tex->texture, nullptr, &dst, -static_cast<double>(item.rotation), nullptr, SDL_FLIP_NONE);
  }
}

SDL_Surface* SdlRenderer::ReadFrame() {
  // The frame shown went straight to the window: draw it again into the frame texture.
  if (!targetCurrent_) {
    if (!hasShown_) return nullptr;
    Draw(shown_);
  }
  if (target_ == nullptr) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, targetW_, targetH_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, target_);
  int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
  SDL_SetRenderTarget(renderer_, previous);
  if (rc != 0) {
    engine::Log::Error(std::string("Reading the frame: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
#ifdef __EMSCRIPTEN__
  // The browser build carries no PNG writer (SDL2_image is left out); the page is captured instead.
  engine::Log::Info("screenshot " + path + ": the browser build saves no screenshots; capture the page");
  return true;
#else
  SDL_Surface* surface = ReadFrame();
  if (surface == nullptr) {
    engine::Log::Error("Screenshot " + path + ": no frame has been drawn");
    return false;
  }
  const PngLookup& png = PngWriter();
  bool ok = png.writer != nullptr && png.writer(surface, path.c_str()) == 0;
  if (!ok) engine::Log::Error("Screenshot " + path + ": " + (png.writer != nullptr ? SDL_GetError() : png.failure));
  SDL_FreeSurface(surface);
  return ok;
#endif
}

}  // namespace platform
