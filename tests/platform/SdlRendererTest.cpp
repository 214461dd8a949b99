#include "platform/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

using engine::Color;
using engine::DrawItem;
using engine::DrawList;

namespace {

// Draws on a software renderer over a plain surface: no display, no video driver needed.
class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(sdl_, nullptr);
    renderer_ = std::make_unique<platform::SdlRenderer>(sdl_);
  }
  void TearDown() override {
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
  }

  static std::shared_ptr<engine::Sprite> Shape(engine::SpriteShape shape, float corner = 0) {
    auto s = std::make_shared<engine::Sprite>();
    s->shape = shape;
    s->cornerRadius = corner;
    return s;
  }
  static DrawItem Sprite(std::shared_ptr<engine::Sprite> sprite, engine::Vec2 c, engine::Vec2 size, Color color) {
    DrawItem item;
    item.sprite = std::move(sprite);
    item.center = c;
    item.size = size;
    item.color = color;
    return item;
  }
  DrawList Scene() const {
    DrawList frame;
    frame.screenWidth = 200;
    frame.screenHeight = 100;
    frame.clearColor = Color(0, 0, 1);
    frame.items.push_back(Sprite(nullptr, {40, 50}, {40, 40}, Color(1, 0, 0)));
    frame.items.push_back(Sprite(Shape(engine::SpriteShape::RoundedRect, 0.4f), {100, 50}, {40, 40}, Color(0, 1, 0)));
    frame.items.push_back(Sprite(nullptr, {5, 5}, {10, 10}, Color(1, 1, 0)));  // lower left of the screen
    DrawItem half = Sprite(nullptr, {160, 80}, {40, 20}, Color(1, 1, 1));
    half.fillAmount = 0.5f;
    frame.items.push_back(half);
    DrawItem text = Text("HH", {160, 35}, {70, 50}, 30);
    text.bold = true;
    frame.items.push_back(text);
    return frame;
  }
  static DrawItem Text(const std::string& words, engine::Vec2 c, engine::Vec2 size, float fontSize) {
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.text = words;
    text.fontSize = fontSize;
    text.center = c;
    text.size = size;
    text.color = Color(1, 1, 1);
    return text;
  }
  // RGB of a pixel of a surface read back from the saved PNG, (x, y) from the top left.
  static uint32_t Rgb(SDL_Surface* s, int x, int y) {
    Uint8 r = 0, g = 0, b = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 px = 0;
    std::memcpy(&px, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_GetRGB(px, s->format, &r, &g, &b);
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<platform::SdlRenderer> renderer_;
};

TEST_F(SdlRendererTest, SavedFrameHasTheShapesWhereTheScreenPutsThem) {
  ASSERT_TRUE(renderer_->fontsLoaded());
  renderer_->Present(Scene());
  const std::string path = ::testing::TempDir() + "/sdl_renderer_test.png";
  ASSERT_TRUE(renderer_->SaveScreenshot(path));
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 200);
  EXPECT_EQ(png->h, 100);
  struct Probe {
    int x, y;
    uint32_t rgb;
    const char* what;
  };
  const Probe probes[] = {
      {40, 50, 0xFF0000, "rectangle centre"},
      {21, 31, 0xFF0000, "rectangle keeps its corner"},
      {100, 50, 0x00FF00, "rounded square centre"},
      {81, 31, 0x0000FF, "rounded square's corner is cut"},
      {100, 32, 0x00FF00, "rounded square's top edge"},
      {5, 94, 0xFFFF00, "y origin at the lower left"},
      {5, 5, 0x0000FF, "nothing at the upper left"},
      {150, 20, 0xFFFFFF, "left half of a half-filled bar"},
      {170, 20, 0x0000FF, "right half of a half-filled bar stays empty"},
      {190, 50, 0x0000FF, "background"},
  };
  for (const auto& p : probes) EXPECT_EQ(Rgb(png, p.x, p.y), p.rgb) << p.what << " at " << p.x << "," << p.y;
  // The text draws white glyph pixels inside its rectangle and nowhere near the top.
  int white = 0;
  for (int y = 45; y < 85; ++y)
    for (int x = 125; x < 195; ++x) white += Rgb(png, x, y) == 0xFFFFFF ? 1 : 0;
  EXPECT_GT(white, 80);
  SDL_FreeSurface(png);
  std::remove(path.c_str());
}

TEST_F(SdlRendererTest, RotationTurnsCounterClockwiseAboutTheCentre) {
  DrawList frame;
  frame.screenWidth = 200;
  frame.screenHeight = 100;
  frame.clearColor = Color(0, 0, 0);
  // Half filled, the bar is its left half; a quarter turn counter-clockwise swings that half from
  // the left of the centre to below it (larger y in the image); clockwise would put it above.
  DrawItem bar = Sprite(nullptr, {100, 50}, {60, 8}, Color(0.5f, 1, 1));
  bar.fillAmount = 0.5f;
  bar.rotation = 90;
  frame.items.push_back(bar);
  renderer_->Draw(frame);
  SDL_Surface* s = renderer_->ReadFrame();
  ASSERT_NE(s, nullptr);
  const uint32_t below = Rgb(s, 100, 70);
  EXPECT_EQ(below & 0xFFFF, 0xFFFFu) << "the filled half, now below the centre";
  EXPECT_NEAR(static_cast<int>(below >> 16), 128, 2) << "tinted once, not twice";
  EXPECT_EQ(Rgb(s, 100, 30), 0x000000) << "the half that was cut off";
  EXPECT_EQ(Rgb(s, 75, 50), 0x000000) << "nothing left where the bar lay";
  SDL_FreeSurface(s);
}

TEST_F(SdlRendererTest, ALineWhoseEndsMeetIsJoinedAtEveryCornerLikeALoop) {
  // A thick square frame, once as a loop and once as an open line that repeats its first point
  // (as the board outline does): both must fill the outer corner where the line starts.
  for (bool loop : {true, false}) {
    DrawList frame;
    frame.screenWidth = 200;
    frame.screenHeight = 100;
    frame.clearColor = Color(0, 0, 0);
    DrawItem line;
    line.kind = DrawItem::Kind::Line;
    line.points = {{40, 20}, {40, 80}, {160, 80}, {160, 20}};
    if (!loop) line.points.push_back(line.points.front());
    line.loop = loop;
    line.width = 12;
    line.color = Color(1, 1, 1);
    frame.items.push_back(line);
    renderer_->Draw(frame);
    SDL_Surface* s = renderer_->ReadFrame();
    ASSERT_NE(s, nullptr);
    // Just outside the corner point along the diagonal, inside the round joint (y from the top).
    EXPECT_EQ(Rgb(s, 37, 83), 0xFFFFFFu) << "start corner, loop " << loop;
    EXPECT_EQ(Rgb(s, 163, 83), 0xFFFFFFu) << "last corner, loop " << loop;
    EXPECT_EQ(Rgb(s, 37, 17), 0xFFFFFFu) << "inner corner, loop " << loop;
    EXPECT_EQ(Rgb(s, 100, 50), 0x000000u) << "nothing inside the frame";
    SDL_FreeSurface(s);
  }
}

TEST_F(SdlRendererTest, WindowScaleDrawsTheScreenLetterboxed) {
  // A 100x100 screen shown in the 200x100 output: scale 1, centred with bars left and right.
  DrawList frame;
  frame.screenWidth = 100;
  frame.screenHeight = 100;
  frame.clearColor = Color(1, 0, 0);
  renderer_->Present(frame);
  EXPECT_FLOAT_EQ(renderer_->fit().scale, 1.0f);
  EXPECT_FLOAT_EQ(renderer_->fit().offsetX, 50.0f);
  EXPECT_EQ(Rgb(surface_, 10, 50), 0x000000);
  EXPECT_EQ(Rgb(surface_, 100, 50), 0xFF0000);
}

TEST_F(SdlRendererTest, MeasuresTextWithTheFont) {
  engine::Vec2 one = renderer_->MeasureText("W", 40, false);
  engine::Vec2 three = renderer_->MeasureText("WWW", 40, false);
  engine::Vec2 bold = renderer_->MeasureText("WWW", 40, true);
  EXPECT_GT(one.x, 20);
  EXPECT_NEAR(three.x, 3 * one.x, 3);
  EXPECT_GT(bold.x, three.x);
  EXPECT_NEAR(three.y, 47, 6);
}

}  // namespace

namespace {

// A block with a symbol shows the symbol in its own ink at the middle and the block's tint around
// it; a neon finish darkens the middle of the tint and keeps its edge.
TEST_F(SdlRendererTest, MarksAndFinishesDrawOverTheTintedShape) {
  DrawList frame;
  frame.screenWidth = 200;
  frame.screenHeight = 100;
  frame.clearColor = Color(0, 0, 0);
  auto marked = Shape(engine::SpriteShape::RoundedRect, 0.1f);
  marked->mark = "mark-plus";
  marked->markColor = Color(0, 0, 1);
  frame.items.push_back(Sprite(marked, {50, 50}, {80, 80}, Color(1, 0, 0)));
  auto neon = Shape(engine::SpriteShape::RoundedRect, 0.1f);
  neon->finish = engine::SpriteFinish::Neon;
  frame.items.push_back(Sprite(neon, {150, 50}, {80, 80}, Color(0, 1, 0)));
  renderer_->Draw(frame);
  SDL_Surface* s = renderer_->ReadFrame();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Rgb(s, 50, 50), 0x0000FFu) << "the symbol at the middle";
  EXPECT_EQ(Rgb(s, 25, 25), 0xFF0000u) << "the tint beside the symbol";
  const uint32_t middle = Rgb(s, 150, 50);
  EXPECT_LT((middle >> 8) & 0xFF, 0x50u) << "a dark middle";
  EXPECT_GT((Rgb(s, 150, 12) >> 8) & 0xFF, 0xC0u) << "a bright tube along the top edge";
  SDL_FreeSurface(s);
}

// A score text in a wide box, as the score label is: one line, centred, wrapping allowed.
DrawList ScoreText(const std::string& text, float x) {
  DrawList frame;
  frame.screenWidth = 200;
  frame.screenHeight = 100;
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.text = text;
  item.fontSize = 30;
  item.center = {x, 50};
  item.size = {190, 60};
  item.color = Color(1, 1, 1);
  frame.items.push_back(item);
  return frame;
}

TEST_F(SdlRendererTest, AOneLineTextIsKeptAtItsOwnSizeNotTheWrapWidth) {
  renderer_->Draw(ScoreText("154", 100));
  // "154" at 30 px is about 50 x 35 pixels; rendered wrapped it would be the box's 190 wide.
  EXPECT_LT(renderer_->cachedBytes(), 100u * 40u * 4u);
  EXPECT_GT(renderer_->cachedBytes(), 0u);
}

TEST_F(SdlRendererTest, ACountingScoreAndAMovingPictureKeepTheCachesWithinTheirBounds) {
  std::shared_ptr<engine::Sprite> block = Shape(engine::SpriteShape::RoundedRect, 0.2f);
  size_t most = 0;
  for (int i = 0; i < 3000; ++i) {
    DrawList frame = ScoreText(std::to_string(i), 100);
    // A block that grows and changes colour every frame: a new look each time.
    frame.items.push_back(Sprite(block, {50, 50}, {10.0f + static_cast<float>(i % 80), 40},
                                 Color(static_cast<float>(i % 255) / 255.0f, 0.5f, 0.5f)));
    frame.items.back().sprite = block;
    renderer_->Present(frame);
    most = std::max(most, renderer_->cachedBytes());
  }
  EXPECT_LE(most, size_t{15} << 20) << "12 MB of shapes and 3 MB of texts at most";
  EXPECT_LE(renderer_->cachedTextures(), 512u + 160u);
}

// A screen's opaque backdrop over another hides all before it: none of its looks is made. Only a
// fill that is opaque and covers the whole screen hides; the frame shows the same either way.
TEST_F(SdlRendererTest, NothingUnderAnOpaqueFillOfTheWholeScreenIsMade) {
  struct Case {
    const char* what;
    engine::Vec2 center, size;
    float alpha;
    long long made;  // the scene's rounded square and text, when they show
  };
  const Case cases[] = {
      {"opaque over the whole screen", {100, 50}, {200, 100}, 1.0f, 0},
      {"opaque past the screen's edges", {100, 50}, {260, 140}, 1.0f, 0},
      {"nearly opaque", {100, 50}, {200, 100}, 0.9f, 2},
      {"opaque, one pixel short", {100, 50}, {199, 100}, 1.0f, 2},
  };
  for (const Case& c : cases) {
    platform::SdlRenderer renderer(sdl_);
    DrawList frame = Scene();
    frame.items.push_back(Sprite(nullptr, c.center, c.size, Color(0.5f, 0.25f, 0, c.alpha)));
    frame.items.push_back(Sprite(Shape(engine::SpriteShape::Circle), {20, 20}, {10, 10}, Color(1, 1, 1)));
    renderer.Draw(frame);
    EXPECT_EQ(renderer.texturesMade(), c.made + 1) << c.what;  // the circle drawn over the fill
    SDL_Surface* shown = renderer.ReadFrame();
    ASSERT_NE(shown, nullptr);
    if (c.made == 0) {
      for (int y = 0; y < 100; y += 7)
        for (int x = 40; x < 200; x += 7) ASSERT_EQ(Rgb(shown, x, y), 0x804000u) << c.what << " at " << x << "," << y;
    }
    SDL_FreeSurface(shown);
  }
}

// A software renderer over a surface of its own, for a test that needs another size.
struct Canvas {
  Canvas(int width, int height)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        sdl(surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
  ~Canvas() {
    if (sdl != nullptr) SDL_DestroyRenderer(sdl);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  SDL_Surface* surface;
  SDL_Renderer* sdl;
};

DrawList Screen(int width, int height, Color clear) {
  DrawList frame;
  frame.screenWidth = width;
  frame.screenHeight = height;
  frame.clearColor = clear;
  return frame;
}

// A frame of many large new looks (the first frame, a screen opened) has them rasterised side by
// side before it is drawn; the picture is the one a frame making them one at a time shows.
TEST_F(SdlRendererTest, LooksMadeSideBySideDrawTheSamePictureAsLooksMadeOneByOne) {
  Canvas big(600, 400);
  ASSERT_NE(big.sdl, nullptr);
  DrawList frame = Screen(600, 400, Color(0.1f, 0.1f, 0.1f));
  auto bevelled = Shape(engine::SpriteShape::RoundedRect, 0.3f);
  bevelled->bevel = true;
  auto marked = Shape(engine::SpriteShape::Circle);
  marked->mark = "star";
  marked->markColor = Color(1, 1, 0, 0.8f);
  auto glossy = Shape(engine::SpriteShape::Hexagon);
  glossy->finish = engine::SpriteFinish::Gloss;
  frame.items.push_back(Sprite(bevelled, {150, 300}, {260, 150}, Color(0.2f, 0.4f, 0.8f)));
  frame.items.push_back(Sprite(marked, {450, 300}, {180, 180}, Color(0.9f, 0.3f, 0.3f)));
  frame.items.push_back(Sprite(glossy, {150, 100}, {170, 170}, Color(0.3f, 0.8f, 0.4f)));
  frame.items.push_back(Sprite(bevelled, {450, 100}, {200, 120}, Color(0.7f, 0.5f, 1.0f, 0.6f)));
  frame.items.push_back(Sprite(marked, {300, 200}, {120, 120}, Color(1, 0.7f, 0.15f)));

  platform::SdlRenderer ahead(big.sdl);
  ahead.Present(frame);
  EXPECT_EQ(ahead.looksMadeAhead(), 5);
  SDL_Surface* together = ahead.ReadFrame();
  ASSERT_NE(together, nullptr);

  // The same looks met one a frame, each made as it is drawn (Draw makes every look exact).
  platform::SdlRenderer oneByOne(big.sdl);
  DrawList growing = frame;
  for (size_t n = 1; n <= frame.items.size(); ++n) {
    growing.items.assign(frame.items.begin(), frame.items.begin() + static_cast<long>(n));
    oneByOne.Draw(growing);
  }
  EXPECT_EQ(oneByOne.looksMadeAhead(), 0);
  SDL_Surface* alone = oneByOne.ReadFrame();
  ASSERT_NE(alone, nullptr);
  ASSERT_EQ(together->pitch, alone->pitch);
  int differing = 0;
  for (int y = 0; y < 400; ++y)
    differing += std::memcmp(static_cast<const Uint8*>(together->pixels) + y * together->pitch,
                             static_cast<const Uint8*>(alone->pixels) + y * alone->pitch, 600 * 4) != 0;
  EXPECT_EQ(differing, 0) << "rows that differ";
  // And the picture holds the looks: the bevelled button's middle is its colour, lit or not.
  EXPECT_NE(Rgb(together, 150, 100), Rgb(together, 5, 5));
  SDL_FreeSurface(alone);
  SDL_FreeSurface(together);
}

// See-through covers of the whole screen (a panel's dimming, the screen fade) are blended only
// where items lie under them, the rest filled with the colour the backdrop takes under them: the
// window shows what blending them over everything shows, pixel for pixel.
TEST_F(SdlRendererTest, CoversBlendedWhereItemsLieShowWhatCoversOverEverythingShow) {
  struct Case {
    const char* what;
    bool backdrop;    // an opaque fill of the whole screen first (else the clear colour shows)
    int windowWidth;  // wider than the screen: bars beside it
  };
  const Case cases[] = {{"over a backdrop", true, 300}, {"over the clear colour", false, 300},
                        {"letterboxed", true, 420}};
  for (const Case& c : cases) {
    Canvas window(c.windowWidth, 500);
    ASSERT_NE(window.sdl, nullptr);
    DrawList frame = Screen(300, 500, Color(0.2f, 0.3f, 0.35f));
    if (c.backdrop) frame.items.push_back(Sprite(nullptr, {150, 250}, {320, 520}, Color(0.1f, 0.1f, 0.1f)));
    auto round = Shape(engine::SpriteShape::RoundedRect, 0.3f);
    frame.items.push_back(Sprite(round, {150, 420}, {200, 60}, Color(0.2f, 0.5f, 0.9f)));
    DrawItem turned = Sprite(round, {60, 300}, {80, 30}, Color(1, 0.5f, 0.2f));
    turned.rotation = 30;
    frame.items.push_back(turned);
    DrawItem line;
    line.kind = DrawItem::Kind::Line;
    line.points = {{200, 250}, {280, 300}, {240, 350}};
    line.width = 6;
    line.color = Color(0.9f, 0.9f, 0.3f);
    frame.items.push_back(line);
    DrawItem title = Text("Overflowing title", {150, 200}, {60, 40}, 28);  // reaching past its rectangle
    title.wrap = false;
    frame.items.push_back(title);
    frame.items.push_back(Sprite(nullptr, {150, 250}, {300, 500}, Color(0, 0, 0, 0.45f)));  // a panel's dimming
    frame.items.push_back(Sprite(Shape(engine::SpriteShape::Circle), {150, 100}, {70, 70}, Color(1, 0.7f, 0.15f)));
    frame.items.push_back(Sprite(nullptr, {150, 250}, {300, 500}, Color(0.05f, 0, 0.1f, 0.8f)));  // the fade

    platform::SdlRenderer renderer(window.sdl);
    renderer.Present(frame);
    EXPECT_EQ(renderer.coverPlans(), 1) << c.what;
    // ReadFrame draws the frame again into a texture, every cover over the whole screen.
    SDL_Surface* whole = renderer.ReadFrame();
    ASSERT_NE(whole, nullptr);
    ASSERT_EQ(whole->w, 300);
    const int left = (c.windowWidth - 300) / 2;
    int differing = 0;
    for (int y = 0; y < 500; ++y)
      for (int x = 0; x < 300; ++x) differing += Rgb(window.surface, left + x, y) != Rgb(whole, x, y);
    EXPECT_EQ(differing, 0) << c.what << ": pixels that differ";
    if (left > 0) {
      EXPECT_EQ(Rgb(window.surface, left / 2, 250), 0x000000u) << c.what << ": the bars stay black";
    }
    SDL_FreeSurface(whole);
  }
}

// Under a backdrop reaching past the whole screen the window's bars stay black and the screen
// shows the backdrop's colour, nothing of what it hides or of the screen's clear colour.
TEST_F(SdlRendererTest, ABackdropOverTheWholeScreenKeepsTheBarsBlack) {
  DrawList frame;
  frame.screenWidth = 100;
  frame.screenHeight = 100;
  frame.clearColor = Color(1, 0, 0);
  frame.items.push_back(Sprite(nullptr, {50, 50}, {100, 100}, Color(0, 1, 0)));
  frame.items.push_back(Sprite(nullptr, {50, 50}, {300, 300}, Color(0, 0, 1)));
  renderer_->Present(frame);
  EXPECT_EQ(Rgb(surface_, 10, 50), 0x000000);
  EXPECT_EQ(Rgb(surface_, 190, 50), 0x000000);
  for (int x = 50; x < 150; x += 9)
    for (int y = 0; y < 100; y += 9) ASSERT_EQ(Rgb(surface_, x, y), 0x0000FFu) << x << "," << y;
}

}  // namespace
