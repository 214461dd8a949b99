#pragma once
// Draws the engine's draw lists with an SDL renderer.
//
// Sprites are vector shapes rasterised (anti-aliased) at the whole-pixel size they are shown at,
// already in their colour, and kept as textures by look (shape, size, colour), so a still screen
// is plain one-to-one copies: the fastest path of SDL's software renderer and exact texels on
// OpenGL. A look that is new this frame (a size or colour in the middle of a tween) is drawn from
// a white texture of about its size, tinted and scaled, until it is asked for a second frame
// running; the frame after an animation ends is drawn again with the exact textures. Texts are
// rendered with SDL_ttf (DejaVu Sans and Sans Bold) in their colour, sized to the text, and kept
// by (text, size, boldness, wrap width, alignment, colour). Lines are triangle strips. Both caches
// are bounded in bytes and entries.
//
// Present draws straight into the window, the screen scaled to fit and letterboxed; no texture of
// the whole screen sits in between. Draw, ReadFrame and SaveScreenshot draw a frame into a texture
// of the screen's size instead, always with the exact textures, so a screenshot of the frame shown
// is the same picture however that frame was reached.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/DrawList.h"
#include "platform/sdl/CoverPlan.h"
#include "platform/sdl/ScreenFit.h"
#include "platform/sdl/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace platform {

struct ShapeDesc;

class SdlRenderer : public engine::RenderBackend {
 public:
  static constexpr const char* kDefaultFontDir = "/usr/share/fonts/truetype/dejavu";

  explicit SdlRenderer(SDL_Renderer* renderer, std::string fontDir = kDefaultFontDir);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws the frame into the window and shows it.
  void Present(const engine::DrawList& frame) override;
  engine::Vec2 MeasureText(const std::string& text, float fontSize, bool bold) override;
  // Unchanged frames are left undrawn when resting is on, the window's picture is whole and the
  // last frame shown needed no stand-in textures.
  bool SkipsUnchangedFrames() const override { return rests_ && !stale_ && !provisional_; }
  void FrameUnchanged() override { ++framesUndrawn_; }

  // Whether unchanged frames may be left undrawn (the window: on, unless told to draw every frame).
  void SetRests(bool rests) { rests_ = rests; }
  bool rests() const { return rests_; }
  // The window's picture was lost or resized: the next frame is drawn whatever it holds.
  void MarkStale() { stale_ = true; }

  // Draws the frame into the frame texture without showing it (tests, benchmarks, screenshots).
  void Draw(const engine::DrawList& frame);
  // Saves the frame shown last (or drawn last by Draw) as PNG; false (and a log line) on failure.
  bool SaveScreenshot(const std::string& path);
  // A copy of that frame (ARGB8888); the caller frees it with SDL_FreeSurface.
  SDL_Surface* ReadFrame();

  const ScreenFit& fit() const { return fit_; }
  size_t cachedTextures() const { return shapes_.size() + texts_.size(); }
  size_t cachedBytes() const { return shapes_.bytes() + texts_.bytes(); }
  bool fontsLoaded() const { return fontsOk_; }
  long long framesShown() const { return framesShown_; }
  long long texturesMade() const { return texturesMade_; }  // shapes rasterised and texts rendered
  long long framesUndrawn() const { return framesUndrawn_; }
  long long looksMadeAhead() const { return looksMadeAhead_; }  // shapes rasterised side by side
  long long coverPlans() const { return coverPlans_; }  // frames whose covers were blended in part

  struct ShapeKey {
    int shape = 0;
    float cornerRadius = 0, strokeWidth = 0;
    std::string icon;
    int width = 0, height = 0;
    uint32_t rgb = 0;
    // 0: the shape in `rgb` with its bevel laid over when `bevel`; 1: white, tinted when drawn;
    // 2: the bevel overlay alone.
    // 3: the finish overlay alone (gloss, wood grain, neon tube).
    int kind = 0;
    bool bevel = false;
    int finish = 0;        // engine::SpriteFinish of the exact picture
    std::string mark;      // the symbol drawn over it, if any
    uint32_t markRgba = 0;
    bool operator==(const ShapeKey&) const = default;
  };
  struct TextKey {
    std::string text;
    int pixelSize = 0, wrapWidth = 0, align = 0;
    bool bold = false;
    uint32_t rgb = 0;
    bool operator==(const TextKey&) const = default;
  };
  struct KeyHash {
    size_t operator()(const ShapeKey& k) const;
    size_t operator()(const TextKey& k) const;
  };

 private:
  // Counts the frame, draws to the window again and fits the frame's screen into it.
  void BeginFrame(const engine::DrawList& frame);
  using ShapeCache = TextureCache<ShapeKey, KeyHash>;
  using TextCache = TextureCache<TextKey, KeyHash>;

  // Draws the items with the screen's top-left corner at the renderer's (originX, originY).
  void DrawItems(const engine::DrawList& frame, float originX, float originY);
  void DrawSprite(const engine::DrawItem& item);
  void DrawText(const engine::DrawItem& item);
  // The text's texture and where it goes, or null for a text that shows nothing.
  TextCache::Entry* PlaceText(const engine::DrawItem& item, SDL_Rect& dst);
  // Plans where the frame's see-through covers of the whole screen, after item `from`, are
  // blended (see CoverPlan); false when they are drawn over the whole screen as they come.
  bool PlanCovers(const engine::DrawList& frame, size_t from, const SDL_Rect& screen);
  // Fills the screen as the plan says: the idle part with the colour the backdrop takes under
  // the covers, the busy part with the backdrop.
  void FillUnderCovers(const engine::DrawList& frame, const engine::Color& backdrop, size_t from);
  // The window pixels an item may draw on (a little more for a turned one).
  SDL_Rect Reach(const engine::DrawItem& item);
  void DrawLine(const engine::DrawItem& item);
  // The exact texture of a look, or null when it is to be drawn with a stand-in this frame.
  ShapeCache::Entry* ExactShape(const engine::Sprite* sprite, int width, int height, uint32_t rgb);
  static ShapeKey ExactKey(const engine::Sprite& sprite, const ShapeDesc& desc, int width, int height, uint32_t rgb);
  // Whether a look with this entry (null: never asked for) gets its exact texture made this frame.
  bool MakesExactNow(const ShapeCache::Entry* entry) const;
  // Rasterises the exact looks the frame's items from `first` on will make, several side by side,
  // into ahead_ for ExactShape to take: a frame of many new looks (the first frame, a screen
  // opened) waits about as long as its largest look takes, not as long as all of them.
  void RasterizeAhead(const engine::DrawList& frame, size_t first);
  ShapeCache::Entry* WhiteShape(const engine::Sprite* sprite, int width, int height, int kind);
  TextCache::Entry* TextTexture(const engine::DrawItem& item, int pixelSize, int wrapWidth);
  TTF_Font* Font(int pixelSize, bool bold);
  void EnsureTarget(int width, int height);
  void EndFrame();

  SDL_Renderer* renderer_;
  std::string fontDir_;
  bool fontsOk_ = true;
  bool ttfOwned_ = false;
  // The screen-sized texture Draw and the screenshots use; made when first needed.
  SDL_Texture* target_ = nullptr;
  int targetW_ = 0, targetH_ = 0;
  bool targetCurrent_ = false;  // holds the frame shown last
  engine::DrawList shown_;      // the frame shown last, for screenshots
  bool hasShown_ = false;
  ScreenFit fit_;
  float originX_ = 0, originY_ = 0;
  uint64_t frame_ = 0;
  bool exactOnly_ = false;   // Draw: every look exact, none stood in for
  bool rests_ = false;
  bool stale_ = true;
  bool provisional_ = false;  // the frame shown used stand-ins
  bool usedStandIn_ = false;
  bool software_ = false;  // SDL's software renderer
  CoverPlan coverPlan_;
  bool coversPlanned_ = false;  // this frame's covers up to lastCover_ are blended on coverPlan_.busy
  size_t lastCover_ = 0;
  bool baseFilled_ = false;  // the plan filled the frame's backdrop item
  long long framesShown_ = 0, framesUndrawn_ = 0, texturesMade_ = 0, looksMadeAhead_ = 0, coverPlans_ = 0;
  ShapeCache shapes_;
  TextCache texts_;
  std::unordered_map<ShapeKey, std::vector<uint32_t>, KeyHash> ahead_;  // this frame's, by RasterizeAhead
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<std::string, bool> warnedIcons_;
};

}  // namespace platform
