#pragma once
// Draws the engine's draw lists with an SDL renderer.
//
// Sprites are vector shapes rasterised (anti-aliased) at the pixel size they are shown at and kept
// as textures per (shape, size); the texture is white, tinted with the item colour and alpha, turned
// about its centre and cut from the left for the fill amount. Texts are rendered with SDL_ttf
// (DejaVu Sans and Sans Bold) and cached per (text, size, boldness, wrap width). Lines are
// triangle strips. The frame is drawn into a texture of the screen's shape at the window's pixel
// scale, then shown letterboxed, so a screenshot is exactly the game screen.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/DrawList.h"
#include "platform/sdl/ScreenFit.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace platform {

class SdlRenderer : public engine::RenderBackend {
 public:
  static constexpr const char* kDefaultFontDir = "/usr/share/fonts/truetype/dejavu";

  explicit SdlRenderer(SDL_Renderer* renderer, std::string fontDir = kDefaultFontDir);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws the frame and shows it in the window.
  void Present(const engine::DrawList& frame) override;
  engine::Vec2 MeasureText(const std::string& text, float fontSize, bool bold) override;

  // Draws the frame into the frame texture without showing it (tests, benchmarks, screenshots).
  void Draw(const engine::DrawList& frame);
  // Saves the last drawn frame as PNG; false (and a log line) on failure.
  bool SaveScreenshot(const std::string& path);
  // A copy of the last drawn frame (ARGB8888); the caller frees it with SDL_FreeSurface.
  SDL_Surface* ReadFrame();

  const ScreenFit& fit() const { return fit_; }
  size_t cachedTextures() const { return shapes_.size() + texts_.size(); }
  bool fontsLoaded() const { return fontsOk_; }

 private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };
  using Cache = std::unordered_map<std::string, CachedTexture>;

  void DrawSprite(const engine::DrawItem& item);
  void DrawText(const engine::DrawItem& item);
  void DrawLine(const engine::DrawItem& item);
  const CachedTexture* ShapeTexture(const engine::Sprite* sprite, int width, int height, bool bevel);
  const CachedTexture* TextTexture(const engine::DrawItem& item, int pixelSize, int wrapWidth);
  TTF_Font* Font(int pixelSize, bool bold);
  void EnsureTarget(int width, int height);
  void Trim(Cache& cache, size_t limit);

  SDL_Renderer* renderer_;
  std::string fontDir_;
  bool fontsOk_ = true;
  bool ttfOwned_ = false;
  SDL_Texture* target_ = nullptr;
  int targetW_ = 0, targetH_ = 0;
  ScreenFit fit_;
  uint64_t frame_ = 0;
  Cache shapes_;
  Cache texts_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<std::string, bool> warnedIcons_;
};

}  // namespace platform
