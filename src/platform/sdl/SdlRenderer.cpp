#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#endif
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/ShapeRasterizer.h"

namespace platform {
namespace {

constexpr size_t kMaxShapeTextures = 768;
constexpr size_t kMaxTextTextures = 512;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Shapes are rasterised at sizes rounded to about 3 %, so a tween that grows a sprite reuses a
// handful of textures instead of making one per frame; linear filtering hides the difference.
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

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontDir) : renderer_(renderer), fontDir_(std::move(fontDir)) {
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
  for (auto& [key, entry] : shapes_) SDL_DestroyTexture(entry.texture);
  for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
  for (auto& [key, font] : fonts_)
    if (font != nullptr) TTF_CloseFont(font);
  if (target_ != nullptr) SDL_DestroyTexture(target_);
  if (ttfOwned_) TTF_Quit();
}

void SdlRenderer::EnsureTarget(int width, int height) {
  if (target_ != nullptr && targetW_ == width && targetH_ == height) return;
  if (target_ != nullptr) SDL_DestroyTexture(target_);
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (target_ == nullptr) engine::Log::Error(std::string("Frame texture: ") + SDL_GetError());
  targetW_ = width;
  targetH_ = height;
}

void SdlRenderer::Draw(const engine::DrawList& frame) {
  ++frame_;
  SDL_SetRenderTarget(renderer_, nullptr);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  int logicalW = frame.screenWidth > 0 ? frame.screenWidth : outW;
  int logicalH = frame.screenHeight > 0 ? frame.screenHeight : outH;
  fit_ = ScreenFit::Compute(logicalW, logicalH, outW, outH);
  EnsureTarget(fit_.width, fit_.height);
  SDL_SetRenderTarget(renderer_, target_);
  const engine::Color& c = frame.clearColor;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const auto& item : frame.items) {
    if (item.color.a <= 0.0f) continue;
    switch (item.kind) {
      case engine::DrawItem::Kind::Sprite: DrawSprite(item); break;
      case engine::DrawItem::Kind::Text: DrawText(item); break;
      case engine::DrawItem::Kind::Line: DrawLine(item); break;
    }
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  Trim(shapes_, kMaxShapeTextures);
  Trim(texts_, kMaxTextTextures);
}

void SdlRenderer::Present(const engine::DrawList& frame) {
  Draw(frame);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect dst{static_cast<int>(fit_.offsetX), static_cast<int>(fit_.offsetY), fit_.width, fit_.height};
  if (target_ != nullptr) SDL_RenderCopy(renderer_, target_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

const SdlRenderer::CachedTexture* SdlRenderer::ShapeTexture(const engine::Sprite* sprite, int width, int height,
                                                            bool bevel) {
  ShapeDesc desc = sprite != nullptr ? ShapeDesc::From(*sprite) : ShapeDesc{};
  if (sprite != nullptr && desc.shape == engine::SpriteShape::Icon && desc.icon.empty() &&
      !warnedIcons_[sprite->icon]) {
    warnedIcons_[sprite->icon] = true;
    engine::Log::Warning("Unknown icon \"" + sprite->icon + "\" on sprite " + sprite->name);
  }
  // A plain rectangle needs no resolution of its own.
  if (desc.shape == engine::SpriteShape::Rect && !bevel) width = height = 4;
  std::string key = std::to_string(static_cast<int>(desc.shape)) + '|' + std::to_string(desc.cornerRadius) + '|' +
                    std::to_string(desc.strokeWidth) + '|' + desc.icon + '|' + std::to_string(width) + 'x' +
                    std::to_string(height) + (bevel ? "|bevel" + std::to_string(static_cast<int>(desc.finish)) : "");
  auto it = shapes_.find(key);
  if (it == shapes_.end()) {
    auto pixels = bevel ? ShapeRasterizer::RasterizeFinish(desc, width, height)
                        : ShapeRasterizer::Rasterize(desc, width, height);
    CachedTexture entry{MakeTexture(renderer_, pixels, width, height), width, height, 0};
    if (entry.texture == nullptr) return nullptr;
    it = shapes_.emplace(std::move(key), entry).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

void SdlRenderer::DrawSprite(const engine::DrawItem& item) {
  const float s = fit_.scale;
  const float w = item.size.x * s, h = item.size.y * s;
  const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
  if (w <= 0 || h <= 0 || fill <= 0) return;
  const float cx = item.center.x * s, cy = (static_cast<float>(fit_.logicalHeight) - item.center.y) * s;
  const engine::Sprite* sprite = item.sprite.get();
  const CachedTexture* tex = ShapeTexture(sprite, Quantize(w), Quantize(h), false);
  if (tex == nullptr) return;
  SDL_FRect dst{cx - w / 2, cy - h / 2, w * fill, h};
  SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(tex->width) * fill))), tex->height};
  // Rotation is counter-clockwise on a y-up screen; SDL turns clockwise on a y-down one.
  const double angle = -static_cast<double>(item.rotation);
  // A turned sprite is a textured quad: SDL's software renderer turns a copy by building a turned
  // surface per draw, several times slower than drawing two triangles.
  const float rad = static_cast<float>(angle) * engine::kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
  auto copy = [&](SDL_Texture* texture, SDL_Color tint) {
    if (angle == 0.0) {
      SDL_RenderCopyF(renderer_, texture, &src, &dst);
      return;
    }
    const float u1 = static_cast<float>(src.w) / static_cast<float>(tex->width);
    const SDL_FPoint corners[4] = {{dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
    const SDL_FPoint uv[4] = {{0, 0}, {u1, 0}, {u1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int k = 0; k < 4; ++k) {
      float dx = corners[k].x - cx, dy = corners[k].y - cy;
      v[k] = SDL_Vertex{{cx + dx * cs - dy * sn, cy + dx * sn + dy * cs}, tint, uv[k]};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
  };
  const SDL_Color tint{Channel(item.color.r), Channel(item.color.g), Channel(item.color.b), Channel(item.color.a)};
  SDL_SetTextureColorMod(tex->texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(tex->texture, tint.a);
  copy(tex->texture, tint);
  if (sprite != nullptr && (sprite->bevel || sprite->finish != engine::SpriteFinish::Flat)) {
    const CachedTexture* rim = ShapeTexture(sprite, Quantize(w), Quantize(h), true);
    if (rim == nullptr) return;
    SDL_SetTextureColorMod(rim->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(rim->texture, tint.a);
    copy(rim->texture, SDL_Color{255, 255, 255, tint.a});
  }
  if (sprite != nullptr && !sprite->mark.empty()) {
    // The mark is an icon over the whole picture, in its own colour and the item's alpha.
    engine::Sprite mark;
    mark.shape = engine::SpriteShape::Icon;
    mark.icon = sprite->mark;
    mark.name = sprite->name;
    const CachedTexture* ink = ShapeTexture(&mark, Quantize(w), Quantize(h), false);
    if (ink == nullptr) return;
    const engine::Color& m = sprite->markColor;
    const SDL_Color markTint{Channel(m.r), Channel(m.g), Channel(m.b), Channel(m.a * item.color.a)};
    SDL_SetTextureColorMod(ink->texture, markTint.r, markTint.g, markTint.b);
    SDL_SetTextureAlphaMod(ink->texture, markTint.a);
    copy(ink->texture, markTint);
  }
}

void SdlRenderer::DrawLine(const engine::DrawItem& item) {
  if (item.points.size() < 2 || item.width <= 0) return;
  const float s = fit_.scale;
  const float half = std::max(0.5f, item.width * s / 2);
  SDL_Color col{Channel(item.color.r), Channel(item.color.g), Channel(item.color.b), Channel(item.color.a)};
  std::vector<SDL_FPoint> pts;
  for (const auto& p : item.points) pts.push_back({p.x * s, (static_cast<float>(fit_.logicalHeight) - p.y) * s});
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
  // Round joints so thick polylines do not show notches at the corners.
  if (half >= 1.5f) {
    int diameter = Quantize(half * 2);
    engine::Sprite disc;
    disc.shape = engine::SpriteShape::Circle;
    const CachedTexture* tex = ShapeTexture(&disc, diameter, diameter, false);
    if (tex == nullptr) return;
    SDL_SetTextureColorMod(tex->texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex->texture, col.a);
    // Inner points of an open line; every point of a closed one (its last point repeats the first).
    for (size_t i = closed ? 0 : 1; i + 1 < pts.size(); ++i) {
      SDL_FRect dst{pts[i].x - half, pts[i].y - half, half * 2, half * 2};
      SDL_RenderCopyF(renderer_, tex->texture, nullptr, &dst);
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

const SdlRenderer::CachedTexture* SdlRenderer::TextTexture(const engine::DrawItem& item, int pixelSize,
                                                           int wrapWidth) {
  using A = engine::TextAlign;
  const bool left = item.align == A::UpperLeft || item.align == A::MiddleLeft || item.align == A::LowerLeft;
  const bool right = item.align == A::UpperRight || item.align == A::MiddleRight || item.align == A::LowerRight;
  const int wrapAlign = left ? TTF_WRAPPED_ALIGN_LEFT : right ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER;
  std::string key = std::to_string(pixelSize) + (item.bold ? "b|" : "|") + std::to_string(wrapWidth) + '|' +
                    std::to_string(wrapAlign) + '|' + item.text;
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* font = Font(pixelSize, item.bold);
    if (font == nullptr) return nullptr;
    TTF_SetFontWrappedAlign(font, wrapAlign);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, item.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(wrapWidth));
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    CachedTexture entry{texture, surface->w, surface->h, 0};
    SDL_FreeSurface(surface);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    it = texts_.emplace(std::move(key), entry).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

void SdlRenderer::DrawText(const engine::DrawItem& item) {
  if (item.text.empty()) return;
  const float s = fit_.scale;
  const int pixelSize = static_cast<int>(std::lround(item.fontSize * s));
  if (pixelSize < 1) return;
  const float w = item.size.x * s, h = item.size.y * s;
  const int wrapWidth = item.wrap && w >= 1 ? static_cast<int>(std::floor(w)) : 0;
  const CachedTexture* tex = TextTexture(item, pixelSize, wrapWidth);
  if (tex == nullptr) return;
  using A = engine::TextAlign;
  const float left = item.center.x * s - w / 2;
  const float top = (static_cast<float>(fit_.logicalHeight) - item.center.y) * s - h / 2;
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
  SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), tex->width, tex->height};
  SDL_SetTextureColorMod(tex->texture, Channel(item.color.r), Channel(item.color.g), Channel(item.color.b));
  SDL_SetTextureAlphaMod(tex->texture, Channel(item.color.a));
  if (item.rotation == 0.0f) {
    SDL_RenderCopy(renderer_, tex->texture, nullptr, &dst);
  } else {
    SDL_RenderCopyEx(renderer_, tex->texture, nullptr, &dst, -static_cast<double>(item.rotation), nullptr, SDL_FLIP_NONE);
  }
}

void SdlRenderer::Trim(Cache& cache, size_t limit) {
  if (cache.size() <= limit) return;
  // Drop the least recently used half; what this frame used stays.
  std::vector<uint64_t> stamps;
  stamps.reserve(cache.size());
  for (const auto& [key, entry] : cache) stamps.push_back(entry.lastUsed);
  std::nth_element(stamps.begin(), stamps.begin() + static_cast<long>(stamps.size() / 2), stamps.end());
  const uint64_t cutoff = std::min(stamps[stamps.size() / 2], frame_ - 1);
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->second.lastUsed <= cutoff) {
      SDL_DestroyTexture(it->second.texture);
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Surface* SdlRenderer::ReadFrame() {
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
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) engine::Log::Error("Screenshot " + path + ": " + IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
#endif
}

}  // namespace platform
