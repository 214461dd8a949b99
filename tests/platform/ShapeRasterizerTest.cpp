/*
 * Checks the pictures ShapeRasterizer returns, read as rows of 32-bit pixels with the opacity in
 * the top byte and the colour in the lower 24 bits. A test describes a shape through Desc, has it
 * drawn at a given width and height, and then looks at single pixels, counts them, or averages a
 * band with Measure. The bevel is checked twice: roughly at three pixels, then exactly against a
 * formula worked out again here from ShapeRasterizer::Distance. No state is shared between tests,
 * so they may run in any order.
 */
#include "platform/sdl/ShapeRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using platform::ShapeDesc;
using platform::ShapeRasterizer;
using engine::SpriteShape;

namespace {

// Rows follow one another without padding, so at width 64 the pixel (32, 2) sits at 2 * 64 + 32 =
// 160. Nothing checks the range: w must be the width the picture was drawn with.
int Alpha(const std::vector<uint32_t>& px, int w, int x, int y) { return static_cast<int>(px[y * w + x] >> 24); }

// The finish keeps the default of ShapeDesc; a test that needs a particular one sets it on the
// result.
ShapeDesc Desc(SpriteShape shape, float corner = 0, float stroke = 0, std::string icon = {}) {
  ShapeDesc d;
  d.shape = shape;
  d.cornerRadius = corner;
  d.strokeWidth = stroke;
  d.icon = std::move(icon);
  return d;
}

TEST(ShapeRasterizerTest, CoverageInsideOutsideAndAtTheEdges) {
  struct Case {
    ShapeDesc desc;
    int x, y;
    int minAlpha, maxAlpha;
    const char* what;
  };
  // Equal limits demand an exact alpha. The hexagon's tip and side get a range instead, because
  // the edge may cover those pixels in part.
  const Case cases[] = {
      {Desc(SpriteShape::RoundedRect, 0.25f), 32, 32, 255, 255, "rounded rect centre"},
      {Desc(SpriteShape::RoundedRect, 0.25f), 0, 0, 0, 0, "rounded corner is empty"},
      {Desc(SpriteShape::RoundedRect, 0.25f), 32, 0, 255, 255, "rounded rect edge middle is full"},
      {Desc(SpriteShape::Rect), 0, 0, 255, 255, "rect corner is full"},
      {Desc(SpriteShape::Circle), 32, 32, 255, 255, "circle centre"},
      {Desc(SpriteShape::Circle), 2, 2, 0, 0, "circle leaves the corners"},
      {Desc(SpriteShape::Hexagon), 32, 1, 100, 255, "hexagon is pointed at the top"},
      {Desc(SpriteShape::Hexagon), 2, 1, 0, 0, "hexagon's top corners are empty"},
      {Desc(SpriteShape::Hexagon), 1, 32, 200, 255, "hexagon's side is straight and full"},
      {Desc(SpriteShape::RingRect, 0.2f, 0.1f), 32, 32, 0, 0, "ring is hollow"},
      {Desc(SpriteShape::RingRect, 0.2f, 0.1f), 32, 2, 255, 255, "ring stroke"},
      {Desc(SpriteShape::Icon, 0, 0, "pause"), 32, 32, 0, 0, "pause has a gap between its bars"},
      {Desc(SpriteShape::Icon, 0, 0, "pause"), 23, 32, 255, 255, "pause's left bar"},
      {Desc(SpriteShape::Icon, 0, 0, "close"), 32, 32, 255, 255, "close crosses in the middle"},
      {Desc(SpriteShape::Icon, 0, 0, "star"), 32, 30, 255, 255, "star centre"},
  };
  for (const auto& c : cases) {
    auto px = ShapeRasterizer::Rasterize(c.desc, 64, 64);
    int a = Alpha(px, 64, c.x, c.y);
    EXPECT_GE(a, c.minAlpha) << c.what;
    EXPECT_LE(a, c.maxAlpha) << c.what;
  }
}

TEST(ShapeRasterizerTest, EdgesAreAntiAliased) {
  auto px = ShapeRasterizer::Rasterize(Desc(SpriteShape::Circle), 64, 64);
  int partial = 0;
  // The circumference is about 2 x 3.14 x 32 = 201 pixels, and the limits are roughly half and
  // twice that. A hard edge would count 0, and an edge smeared over several pixels would pass the
  // upper limit.
  for (uint32_t p : px) partial += ((p >> 24) > 0 && (p >> 24) < 255) ? 1 : 0;
  // About one ring of partly covered pixels around a circle of radius 32.
  EXPECT_GT(partial, 100);
  EXPECT_LT(partial, 400);
}

TEST(ShapeRasterizerTest, EveryIconDrawsSomethingDistinct) {
  // Holds the pictures drawn so far, so each icon is compared with all those before it and two
  // names that share a picture fail.
  std::vector<std::vector<uint32_t>> seen;
  for (const auto& name : ShapeRasterizer::IconNames()) {
    auto px = ShapeRasterizer::Rasterize(Desc(SpriteShape::Icon, 0, 0, name), 48, 48);
    int covered = 0;
    for (uint32_t p : px) covered += (p >> 24) > 128 ? 1 : 0;
    // Of 2304 pixels, more than 115 and fewer than 1728 must be over half opaque, which rules out
    // both an empty picture and a filled square.
    EXPECT_GT(covered, 48 * 48 / 20) << name;
    EXPECT_LT(covered, 48 * 48 * 3 / 4) << name;
    for (const auto& other : seen) EXPECT_NE(px, other) << name;
    seen.push_back(px);
  }
}

TEST(ShapeRasterizerTest, BevelLightensTheTopAndDarkensTheBottom) {
  auto px = ShapeRasterizer::RasterizeBevel(Desc(SpriteShape::RoundedRect, 0.2f), 64, 64);
  // Rows 2 and 61 mirror each other in a height of 64. By the rim formula further down, the rim is
  // 0.09 * 64 = 5.76 pixels, so both rows lie within it. Their alphas come to about 0.4 * 255 =
  // 102 and 0.28 * 255 = 71, well above the limits below.
  uint32_t top = px[2 * 64 + 32], bottom = px[61 * 64 + 32], middle = px[32 * 64 + 32];
  EXPECT_EQ(top & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_GT(top >> 24, 50u);
  EXPECT_EQ(bottom & 0xFFFFFF, 0u);
  EXPECT_GT(bottom >> 24, 30u);
  EXPECT_EQ(middle >> 24, 0u);
}

TEST(ShapeRasterizerTest, IconNamesAreNormalised) {
  EXPECT_EQ(ShapeRasterizer::NormalizeIcon("Sound_Off"), "sound-off");
  // Beyond case and separators, some names map to another icon's name; an unknown name gives an
  // empty string.
  EXPECT_EQ(ShapeRasterizer::NormalizeIcon("musicOn"), "music");
  EXPECT_EQ(ShapeRasterizer::NormalizeIcon("finger"), "hand");
  EXPECT_EQ(ShapeRasterizer::NormalizeIcon("no such icon"), "");
}

}  // namespace

namespace {

// Mean brightness (0 black .. 255 white) and opacity of the finish overlay over a band of rows.
struct Band {
  double light = 0;  // alpha-weighted share of light pixels
  double dark = 0;   // alpha-weighted share of dark pixels
};
// Sums the opacity of light and dark pixels over rows y0 to y1 - 1 and columns x0 to x1 - 1,
// sorting them by their lowest byte, and divides by the number of pixels. Transparent pixels add
// nothing but still count: one opaque white pixel beside a transparent one gives light 0.5 and
// dark 0. The band must not be empty, or the division is by zero.
Band Measure(const std::vector<uint32_t>& px, int w, int y0, int y1, int x0, int x1) {
  Band b;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++n) {
      const uint32_t p = px[static_cast<size_t>(y) * w + x];
      const double a = (p >> 24) / 255.0;
      ((p & 0xFF) > 128 ? b.light : b.dark) += a;
    }
  b.light /= n;
  b.dark /= n;
  return b;
}

// The bevel as first defined: at every pixel, the shape's coverage less its coverage a rim above
// (light) or below (shade), over the shape's coverage in its colour. Rectangles skip the probes,
// and the distance, deep inside; the pictures stay the same.
TEST(ShapeRasterizerTest, TheBevelOfRectanglesIsTheSameAsProbingEveryPixel) {
  // Distance is negative inside the shape, so a point half a pixel inside gets 1, one on the
  // outline 0.5, and one half a pixel outside 0.
  auto coverage = [](const ShapeDesc& d, float x, float y, int w, int h) {
    return std::clamp(0.5f - ShapeRasterizer::Distance(d, x, y, w, h), 0.0f, 1.0f);
  };
  auto argb = [](float a, uint32_t rgb) { return (static_cast<uint32_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f)) << 24) | rgb; };
  struct Case {
    ShapeDesc desc;
    int w, h;
  };
  // The sizes mix long, narrow, odd and tiny boxes, since a shortcut for the deep inside is most
  // likely to go wrong where opposite rims come close.
  const Case cases[] = {{Desc(SpriteShape::RoundedRect, 0.2f), 64, 64}, {Desc(SpriteShape::RoundedRect, 0.3f), 720, 190},
                        {Desc(SpriteShape::RoundedRect, 0.5f), 33, 200}, {Desc(SpriteShape::Rect), 120, 41},
                        {Desc(SpriteShape::RoundedRect, 0.1f), 3, 3},     {Desc(SpriteShape::RoundedRect, 0.05f), 1001, 77},
                        {Desc(SpriteShape::RoundedRect, 0.5f), 150, 149}, {Desc(SpriteShape::Rect), 7, 300}};
  for (const Case& c : cases) {
    const auto bevel = ShapeRasterizer::RasterizeBevel(c.desc, c.w, c.h);
    const auto coloured = ShapeRasterizer::RasterizeColoured(c.desc, c.w, c.h, 0x3366CC, true);
    const auto plain = ShapeRasterizer::RasterizeColoured(c.desc, c.w, c.h, 0x3366CC, false);
    // The shorter side sets the rim, with a floor of one pixel: 720 x 190 gives 17.1, while 3 x 3
    // would give 0.27 and is raised to 1.
    const float rim = std::max(1.0f, 0.09f * static_cast<float>(std::min(c.w, c.h)));
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        const float cx = x + 0.5f, cy = y + 0.5f;
        const float inside = coverage(c.desc, cx, cy, c.w, c.h);
        // Whole words are compared, so the colour bits matter even at alpha 0: an untouched pixel
        // has to be transparent white, 0x00FFFFFF.
        uint32_t want = argb(0, 0xFFFFFF);
        if (inside > 0) {
          const float top = inside * (1 - coverage(c.desc, cx, cy - rim, c.w, c.h));
          const float bottom = inside * (1 - coverage(c.desc, cx, cy + rim, c.w, c.h));
          // A tie goes to light. Deep inside, both shares are 0, which again yields transparent
          // white rather than transparent black.
          want = top >= bottom ? argb(0.4f * top, 0xFFFFFF) : argb(0.28f * bottom, 0x000000);
        }
        const size_t i = static_cast<size_t>(y) * c.w + x;
        // ASSERT ends the test at the first wrong pixel; the 720 x 190 case alone could otherwise
        // report 136800 of them.
        ASSERT_EQ(bevel[i], want) << c.w << "x" << c.h << " at " << x << "," << y;
        ASSERT_EQ(plain[i], argb(inside, 0x3366CC)) << c.w << "x" << c.h << " at " << x << "," << y;
        // Where the bevel adds nothing, drawing with the flag on must equal drawing with it off.
        if ((want >> 24) == 0) {
          ASSERT_EQ(coloured[i], plain[i]) << c.w << "x" << c.h << " at " << x << "," << y;
        }
      }
    }
  }
}

}  // namespace

// Each finish is a look of its own, visible against the plain tint: gloss lights the top and
// shades the bottom, neon leaves a bright tube along the edge and darkens the middle, wood lays
// dark grain in bands across the whole plank.
TEST(ShapeRasterizerTest, FinishesLayTheirOwnLightAndShadeOverTheShape) {
  const int n = 64;
  ShapeDesc d = Desc(SpriteShape::RoundedRect, 0.16f);
  d.finish = engine::SpriteFinish::Gloss;
  const auto gloss = ShapeRasterizer::RasterizeFinish(d, n, n);
  EXPECT_GT(Measure(gloss, n, 10, 24, 16, 48).light, 0.2);
  EXPECT_GT(Measure(gloss, n, 54, 62, 16, 48).dark, 0.15);
  EXPECT_LT(Measure(gloss, n, 54, 62, 16, 48).light, 0.02);

  d.finish = engine::SpriteFinish::Neon;
  const auto neon = ShapeRasterizer::RasterizeFinish(d, n, n);
  EXPECT_GT(Measure(neon, n, 24, 40, 24, 40).dark, 0.7) << "the middle is dark";
  EXPECT_GT(Measure(neon, n, 3, 6, 24, 40).light, 0.2) << "the tube's core along the top edge";
  EXPECT_LT(Measure(neon, n, 0, 2, 24, 40).dark, 0.1) << "the edge itself shows the tint";

  d.finish = engine::SpriteFinish::Wood;
  const auto wood = ShapeRasterizer::RasterizeFinish(d, n, n);
  int grainRows = 0;
  // Measures one row at a time over rows 8 to 55, leaving out the margins. Of these 48 rows,
  // between 8 and 40 may count as grain, so at least 8 stay plain.
  for (int y = 8; y < n - 8; ++y) grainRows += Measure(wood, n, y, y + 1, 10, 54).dark > 0.08 ? 1 : 0;
  EXPECT_GE(grainRows, 8) << "grain runs across several bands";
  EXPECT_LE(grainRows, n - 24) << "with plain wood between";

  EXPECT_NE(gloss, neon);
  EXPECT_NE(gloss, wood);
  d.finish = engine::SpriteFinish::Flat;
  // The flat finish has no look of its own: its overlay is the bevel, pixel for pixel.
  EXPECT_EQ(ShapeRasterizer::RasterizeFinish(d, n, n), ShapeRasterizer::RasterizeBevel(d, n, n));
}
