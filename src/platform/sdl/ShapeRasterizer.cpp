#include "platform/sdl/ShapeRasterizer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>

namespace platform {
namespace {

using engine::SpriteShape;

// A point or a vector. The same type serves pixel positions (y down) and the icons' unit square (y
// up), so keep the two apart.
struct P {
  float x, y;
};
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator*(P a, float s) { return {a.x * s, a.y * s}; }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float Len(P a) { return std::sqrt(Dot(a, a)); }

// Signed distance to a box given by its centre and half sides. For half sides 50 and 20 with
// radius 20, a point 5 right of the right edge at mid height gives q = (25, 0), and 25 - 20 = 5.
float SdBox(P p, P c, P half, float radius) {
  // A radius above the shorter half side would push the corner circles past the middle; clamped,
  // the box becomes a pill at most.
  radius = std::min({radius, half.x, half.y});
  P q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
  P outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  // The first term counts outside the inner box that the radius is added to, the second inside it;
  // one of them is zero at each point.
  return Len(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Distance to the nearest point of the segment a-b, less half the stroke, which gives round ends.
float SdCapsule(P p, P a, P b, float halfWidth) {
  P pa = p - a, ba = b - a;
  // The small floor avoids dividing by zero when a and b coincide; h is then 0 and the result is a
  // circle around a.
  float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-9f), 0.0f, 1.0f);
  return Len(pa - ba * h) - halfWidth;
}

float SdCircle(P p, P c, float r) { return Len(p - c) - r; }

// Exact distance to a simple polygon, negative inside. The corners are read in place: this runs
// for every pixel of a shape, so it makes no list of its own.
float SdPolygon(P p, const P* v, size_t n) {
  // Needs at least one corner. d holds the smallest squared distance so far, so a single square
  // root at the end is enough.
  float d = Dot(p - v[0], p - v[0]);
  float s = 1;
  // j trails i and starts at the last corner, so the closing edge is included.
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    P e = v[j] - v[i], w = p - v[i];
    P b = w - e * std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-9f), 0.0f, 1.0f);
    d = std::min(d, Dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    // Flips the sign for each edge crossed by a horizontal line from the point. With >= on one end
    // and < on the other, a corner exactly at the point's height is not counted twice. The corners
    // may run either way round.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
float SdPolygon(P p, std::initializer_list<P> v) { return SdPolygon(p, v.begin(), v.size()); }
float SdPolygon(P p, const std::vector<P>& v) { return SdPolygon(p, v.data(), v.size()); }

// An arc of a circle from angle a0 to a1 (radians, counter-clockwise), with round ends.
float SdArc(P p, P c, float radius, float a0, float a1, float halfWidth) {
  P q = p - c;
  // atan2 answers within -pi to pi. The loops move the angle into the full turn starting at a0, so
  // a1 may lie beyond pi: with a0 = 2.2 and a1 = 8.2, a point at -2.0 becomes 4.28 and falls in
  // the arc.
  float a = std::atan2(q.y, q.x);
  const float twoPi = 6.2831853f;
  while (a < a0) a += twoPi;
  while (a >= a0 + twoPi) a -= twoPi;
  if (a <= a1) return std::fabs(Len(q) - radius) - halfWidth;
  // Outside the sweep the nearest part is one of the two end points, hence the round ends.
  P e0 = c + P{std::cos(a0), std::sin(a0)} * radius;
  P e1 = c + P{std::cos(a1), std::sin(a1)} * radius;
  return std::min(Len(p - e0), Len(p - e1)) - halfWidth;
}

// Inside either shape. Where parts overlap the sign stays right but the depth may be understated,
// so use the result for edges rather than exact depths.
float Union(float a, float b) { return std::min(a, b); }
// Inside a but outside b. Order matters: whatever is joined on after a cut is not cut by it.
float Subtract(float a, float b) { return std::max(a, -b); }

// Icons are drawn in a unit square (x right, y up) and scaled to the short side.
float Speaker(P p) {
  // The box reaches x = 0.35 and the cone starts at 0.32; the overlap keeps a seam from showing
  // between them.
  return Union(SdBox(p, {0.26f, 0.5f}, {0.09f, 0.11f}, 0.02f),
               SdPolygon(p, {{0.32f, 0.61f}, {0.54f, 0.8f}, {0.54f, 0.2f}, {0.32f, 0.39f}}));
}

float Note(P p) {
  float d = SdCircle(p, {0.32f, 0.27f}, 0.11f);
  d = Union(d, SdCircle(p, {0.7f, 0.35f}, 0.11f));
  // The stems stop inside the slanted beam added last, so they join it without a gap.
  d = Union(d, SdCapsule(p, {0.41f, 0.28f}, {0.41f, 0.78f}, 0.035f));
  d = Union(d, SdCapsule(p, {0.79f, 0.36f}, {0.79f, 0.86f}, 0.035f));
  d = Union(d, SdPolygon(p, {{0.38f, 0.84f}, {0.82f, 0.92f}, {0.82f, 0.8f}, {0.38f, 0.72f}}));
  return d;
}

// Cuts a band of half width 0.09 out of the icon, then lays a line of half width 0.04 in it,
// leaving a clear gap of 0.05 on both sides of the slash.
float Slashed(float icon, P p) {
  float wide = SdCapsule(p, {0.14f, 0.86f}, {0.86f, 0.14f}, 0.09f);
  float thin = SdCapsule(p, {0.14f, 0.86f}, {0.86f, 0.14f}, 0.04f);
  return Union(Subtract(icon, wide), thin);
}

std::vector<P> Star() {
  std::vector<P> v;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart alternate between tips and notches. The first is at a quarter
    // turn, so a tip points up, at (0.5, 0.95).
    float r = (i % 2 == 0) ? 0.47f : 0.2f;
    float a = 1.5707963f + static_cast<float>(i) * 0.6283185f;
    v.push_back({0.5f + r * std::cos(a), 0.48f + r * std::sin(a)});
  }
  return v;
}

// Zigzag cracks from the upper left corner with two branches; `halfWidth` sets the stroke.
float Crack(P p, float halfWidth) {
  const std::vector<P> trunk = {{0.16f, 0.86f}, {0.37f, 0.63f}, {0.31f, 0.47f}, {0.53f, 0.35f}, {0.62f, 0.12f}};
  // Starts farther away than any real distance, so the first segment replaces it.
  float d = 1e9f;
  for (size_t i = 0; i + 1 < trunk.size(); ++i) d = Union(d, SdCapsule(p, trunk[i], trunk[i + 1], halfWidth));
  // The branches start exactly on corners of the trunk, so their round ends merge with it.
  d = Union(d, SdCapsule(p, {0.37f, 0.63f}, {0.62f, 0.7f}, halfWidth));
  d = Union(d, SdCapsule(p, {0.62f, 0.7f}, {0.84f, 0.84f}, halfWidth));
  return Union(d, SdCapsule(p, {0.53f, 0.35f}, {0.84f, 0.44f}, halfWidth));
}

// Expects a name as NormalizeIcon returns it and a point in the unit square; the distance is in
// units of that square, not pixels.
float Icon(const std::string& name, P p) {
  if (name == "pause")
    return Union(SdBox(p, {0.36f, 0.5f}, {0.085f, 0.3f}, 0.04f), SdBox(p, {0.64f, 0.5f}, {0.085f, 0.3f}, 0.04f));
  if (name == "sound") {
    float d = Speaker(p);
    d = Union(d, SdArc(p, {0.54f, 0.5f}, 0.14f, -0.85f, 0.85f, 0.035f));
    return Union(d, SdArc(p, {0.54f, 0.5f}, 0.27f, -0.85f, 0.85f, 0.035f));
  }
  if (name == "sound-off") {
    float d = Speaker(p);
    d = Union(d, SdCapsule(p, {0.64f, 0.38f}, {0.86f, 0.62f}, 0.04f));
    return Union(d, SdCapsule(p, {0.64f, 0.62f}, {0.86f, 0.38f}, 0.04f));
  }
  if (name == "music") return Note(p);
  if (name == "music-off") return Slashed(Note(p), p);
  if (name == "rotate") {
    // The sweep of 4.7 radians leaves about 1.58 open, the room the arrow head points into.
    const float a0 = 0.9f, a1 = 5.6f;
    float d = SdArc(p, {0.5f, 0.5f}, 0.3f, a0, a1, 0.055f);
    // Arrow head at the start of the arc, pointing clockwise along it.
    P tip{0.5f + 0.3f * std::cos(a0), 0.5f + 0.3f * std::sin(a0)};
    P tangent{std::sin(a0), -std::cos(a0)};
    P normal{std::cos(a0), std::sin(a0)};
    // The head's base sits 0.05 back along the arc, overlapping the stroke so that no gap shows
    // between them.
    P base = tip - tangent * 0.05f;
    P head = tip + tangent * 0.16f;
    return Union(d, SdPolygon(p, {base + normal * 0.15f, head, base - normal * 0.15f}));
  }
  if (name == "star") {
    // This runs for every pixel, so the corners are built once and kept.
    static const std::vector<P> star = Star();
    return SdPolygon(p, star);
  }
  if (name == "home") {
    float d = SdPolygon(p, {{0.1f, 0.5f}, {0.5f, 0.88f}, {0.9f, 0.5f}});
    d = Union(d, SdBox(p, {0.5f, 0.33f}, {0.27f, 0.21f}, 0.02f));
    // The door spans y 0.10 to 0.34 and the body starts at 0.12, so the cut runs through the
    // bottom edge and leaves the doorway open.
    return Subtract(d, SdBox(p, {0.5f, 0.22f}, {0.07f, 0.12f}, 0.02f));
  }
  if (name == "close")
    return Union(SdCapsule(p, {0.24f, 0.24f}, {0.76f, 0.76f}, 0.07f),
                 SdCapsule(p, {0.24f, 0.76f}, {0.76f, 0.24f}, 0.07f));
  if (name == "colour-mode") {
    // A ring with its right half filled: light and dark.
    const float ring = std::fabs(SdCircle(p, {0.5f, 0.5f}, 0.3f)) - 0.045f;
    // The larger of two distances is their overlap: the disc and the half plane right of x = 0.5.
    const float half = std::max(SdCircle(p, {0.5f, 0.5f}, 0.3f), 0.5f - p.x);
    return Union(ring, half);
  }
  if (name == "play") return SdPolygon(p, {{0.32f, 0.2f}, {0.32f, 0.8f}, {0.82f, 0.5f}});
  if (name == "replay") {
    // The rotate arrow's circle turned the other way round, with a play mark inside.
    const float a0 = 2.2f, a1 = 8.2f;
    float d = SdArc(p, {0.5f, 0.5f}, 0.32f, a0, a1, 0.05f);
    P tip{0.5f + 0.32f * std::cos(a0), 0.5f + 0.32f * std::sin(a0)};
    P tangent{-std::sin(a0), std::cos(a0)};
    P normal{std::cos(a0), std::sin(a0)};
    P base = tip - tangent * 0.05f;
    P head = tip + tangent * 0.15f;
    d = Union(d, SdPolygon(p, {base + normal * 0.14f, head, base - normal * 0.14f}));
    return Union(d, SdPolygon(p, {{0.42f, 0.36f}, {0.42f, 0.64f}, {0.66f, 0.5f}}));
  }
  if (name == "hand") {
    float d = SdCapsule(p, {0.44f, 0.46f}, {0.44f, 0.88f}, 0.075f);        // pointing finger
    d = Union(d, SdBox(p, {0.52f, 0.3f}, {0.2f, 0.19f}, 0.09f));           // palm and folded fingers
    d = Union(d, SdCapsule(p, {0.36f, 0.34f}, {0.2f, 0.5f}, 0.065f));      // thumb
    d = Union(d, SdCapsule(p, {0.58f, 0.42f}, {0.58f, 0.52f}, 0.065f));    // knuckles
    return Union(d, SdCapsule(p, {0.7f, 0.4f}, {0.7f, 0.48f}, 0.06f));
  }
  if (name == "crack") return Crack(p, 0.026f);
  if (name == "crack-edge") return Crack(p, 0.06f);
  if (name == "frost") {
    float d = SdCapsule(p, {0.17f, 0.6f}, {0.4f, 0.83f}, 0.03f);
    d = Union(d, SdCapsule(p, {0.17f, 0.4f}, {0.6f, 0.83f}, 0.026f));
    // A small star of frost in the opposite corner.
    for (int i = 0; i < 3; ++i) {
      // Three strokes through one centre, 60 degrees apart, make six arms.
      const float a = 1.5707963f + static_cast<float>(i) * 1.0471976f;
      const P dir{std::cos(a) * 0.13f, std::sin(a) * 0.13f};
      d = Union(d, SdCapsule(p, P{0.7f, 0.3f} - dir, P{0.7f, 0.3f} + dir, 0.026f));
    }
    return d;
  }
  if (name == "bomb") {
    float d = SdCircle(p, {0.46f, 0.42f}, 0.31f);
    d = Union(d, SdCapsule(p, {0.6f, 0.6f}, {0.69f, 0.69f}, 0.09f));        // the fuse's cap
    d = Union(d, SdCapsule(p, {0.7f, 0.7f}, {0.79f, 0.83f}, 0.028f));       // the fuse
    for (int i = 0; i < 4; ++i) {                                           // its spark
      // Starting at 22.5 degrees in steps of 45, four strokes through the centre give eight rays.
      const float a = 0.3927f + static_cast<float>(i) * 0.7853982f;
      const P dir{std::cos(a) * 0.085f, std::sin(a) * 0.085f};
      d = Union(d, SdCapsule(p, P{0.83f, 0.88f} - dir, P{0.83f, 0.88f} + dir, 0.02f));
    }
    // The shine is a hole, so what lies behind the icon shows through. It is cut last, after all
    // parts are joined.
    return Subtract(d, SdCircle(p, {0.35f, 0.53f}, 0.06f));               // the shine
  }
  if (name == "skins") {
    // A painter's palette: a disc with three paint wells and a thumb hole.
    float d = SdCircle(p, {0.5f, 0.5f}, 0.38f);
    for (P well : {P{0.33f, 0.6f}, P{0.5f, 0.72f}, P{0.68f, 0.6f}}) d = Subtract(d, SdCircle(p, well, 0.075f));
    return Subtract(d, SdCircle(p, {0.6f, 0.3f}, 0.1f));
  }
  if (name == "ad") {
    // A screen with a play mark: watch a video.
    const float frame = Subtract(SdBox(p, {0.5f, 0.5f}, {0.38f, 0.28f}, 0.07f), SdBox(p, {0.5f, 0.5f}, {0.31f, 0.21f}, 0.03f));
    return Union(frame, SdPolygon(p, {{0.43f, 0.36f}, {0.43f, 0.64f}, {0.65f, 0.5f}}));
  }
  // Both strokes share the point (0.42, 0.3), and their round ends form the joint.
  if (name == "check") return Union(SdCapsule(p, {0.22f, 0.5f}, {0.42f, 0.3f}, 0.07f), SdCapsule(p, {0.42f, 0.3f}, {0.8f, 0.72f}, 0.07f));
  // The symbols of the colour-blind-safe skin, one per block colour, all about as large.
  if (name == "mark-ring") return std::fabs(SdCircle(p, {0.5f, 0.5f}, 0.16f)) - 0.055f;
  if (name == "mark-triangle") return SdPolygon(p, {{0.5f, 0.73f}, {0.29f, 0.34f}, {0.71f, 0.34f}});
  if (name == "mark-plus")
    return Union(SdBox(p, {0.5f, 0.5f}, {0.21f, 0.065f}, 0.02f), SdBox(p, {0.5f, 0.5f}, {0.065f, 0.21f}, 0.02f));
  if (name == "mark-diamond") return SdPolygon(p, {{0.5f, 0.74f}, {0.72f, 0.5f}, {0.5f, 0.26f}, {0.28f, 0.5f}});
  if (name == "mark-bars") {
    float d = SdBox(p, {0.5f, 0.34f}, {0.2f, 0.045f}, 0.02f);
    d = Union(d, SdBox(p, {0.5f, 0.5f}, {0.2f, 0.045f}, 0.02f));
    return Union(d, SdBox(p, {0.5f, 0.66f}, {0.2f, 0.045f}, 0.02f));
  }
  // Names that NormalizeIcon does not know end up here too.
  return SdCircle(p, {0.5f, 0.5f}, 0.3f);  // unknown: a dot, so the sprite is still visible
}

// Approximates how much of a pixel is covered from the distance at its centre: half on the edge,
// full from 0.5 pixels inside, none from 0.5 outside. A distance of 0.2 gives 0.3. This holds only
// for distances in pixels.
float Coverage(const ShapeDesc& desc, float x, float y, int w, int h) {
  return std::clamp(0.5f - ShapeRasterizer::Distance(desc, x, y, w, h), 0.0f, 1.0f);
}

// The distances of rectangles, rounded or not, are exact: a pixel at least `rim` deeper inside
// than the anti-aliased edge has both of the bevel's probes, `rim` above and below it, wholly
// inside as well, so the bevel lays nothing there (the margin takes rounding in). Most of a large
// panel or button is such pixels.
bool BevelIsEmptyAt(const ShapeDesc& desc, float distance, float rim) {
  return (desc.shape == SpriteShape::Rect || desc.shape == SpriteShape::RoundedRect) && distance + rim <= -0.51f;
}

// The pixels of row y, [from, to), lying so deep inside a rectangle (rounded or not) that it
// covers them wholly and, with a `rim`, covers both bevel probes `rim` above and below them too:
// their picture is known without a distance. Where the box's distance runs straight along one
// axis (within the band between the corners' centres), a pixel 1.5 from the edge, probes
// included, is 1 deep; a pixel or more to spare in every bound keeps rounding out of it.
struct Span {
  int from = 0, to = 0;
};
Span DeepSpan(const ShapeDesc& desc, int y, int width, int height, float rim) {
  if (desc.shape != SpriteShape::Rect && desc.shape != SpriteShape::RoundedRect) return {};
  const float hx = static_cast<float>(width) / 2, hy = static_cast<float>(height) / 2;
  const float corner = desc.shape == SpriteShape::RoundedRect ? desc.cornerRadius * std::min(hx, hy) * 2 : 0;
  const float r = std::min({corner, hx, hy});
  const float dy = std::fabs(static_cast<float>(y) + 0.5f - hy) + rim;
  float reach = 0;  // how far from the centre, across, the span reaches
  if (dy <= hy - r - 1)
    reach = hx - 1.5f;
  else if (dy <= hy - 1.5f)
    reach = hx - r - 1;
  if (reach <= 1) return {};
  Span span;
  span.from = std::max(0, static_cast<int>(std::ceil(hx - reach - 0.5f)));
  span.to = std::min(width, static_cast<int>(std::floor(hx + reach - 0.5f)) + 1);
  if (span.to <= span.from) return {};
  return span;
}

// std::lround of a value in 0..255, without the library call made for every pixel: the part
// after the point of a float this small is exact, so halves round up just as lround rounds them.
uint32_t RoundChannel(float v) {
  const auto whole = static_cast<uint32_t>(v);
  return v - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole;
}

uint32_t Argb(float alpha, uint32_t rgb) {
  const uint32_t a = RoundChannel(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
  return (a << 24) | rgb;
}

}  // namespace

// Fields the shape does not use keep their defaults, so sprites differing only in an unused
// radius, stroke or icon give the same description. The finish is taken for every shape.
ShapeDesc ShapeDesc::From(const engine::Sprite& sprite) {
  ShapeDesc d;
  d.shape = sprite.shape;
  if (d.shape == SpriteShape::RoundedRect || d.shape == SpriteShape::RingRect) d.cornerRadius = sprite.cornerRadius;
  if (d.shape == SpriteShape::RingRect) d.strokeWidth = sprite.strokeWidth;
  if (d.shape == SpriteShape::Icon) d.icon = ShapeRasterizer::NormalizeIcon(sprite.icon);
  d.finish = sprite.finish;
  return d;
}

// Takes a position in pixels from the top-left corner, y down. Corner radius and stroke are shares
// of the short side: 0.2 on a 100x60 sprite is 12 pixels. Width and height must be above zero.
float ShapeRasterizer::Distance(const ShapeDesc& desc, float x, float y, int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float shortSide = std::min(w, h);
  const P c{w / 2, h / 2};
  const P p{x, y};
  switch (desc.shape) {
    case SpriteShape::Rect:
      return SdBox(p, c, {w / 2, h / 2}, 0);
    case SpriteShape::RoundedRect:
      return SdBox(p, c, {w / 2, h / 2}, desc.cornerRadius * shortSide);
    case SpriteShape::RingRect: {
      float outer = SdBox(p, c, {w / 2, h / 2}, desc.cornerRadius * shortSide);
      // At least one pixel, so a thin ring does not fade away at small sizes.
      float stroke = std::max(1.0f, desc.strokeWidth * shortSide);
      // The inner edge is the outer one moved in by the stroke. With a stroke of 4, a point 2
      // inside gives -2 (on the ring) and one 6 inside gives 2 (in the hole).
      return Subtract(outer, outer + stroke);
    }
    case SpriteShape::Circle: {
      P r{w / 2, h / 2};
      P q{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
      float k0 = Len(q);
      // At the centre the formula below would divide zero by zero.
      if (k0 < 1e-6f) return -std::min(r.x, r.y);
      P q2{(p.x - c.x) / (r.x * r.x), (p.y - c.y) / (r.y * r.y)};
      // Exact for a circle, a close estimate near the edge of an ellipse. With radius 10 and a
      // point 12 from the centre, k0 is 1.2 and the result 1.2 * 0.2 / 0.12 = 2.
      return k0 * (k0 - 1.0f) / Len(q2);
    }
    case SpriteShape::Hexagon: {
      P v[6];
      for (int i = 0; i < 6; ++i) {
        float a = 1.5707963f + static_cast<float>(i) * 1.0471976f;
        // Corners start at the top. The widest cosine is 0.866, so dividing by it makes the
        // hexagon touch both sides, and it stretches to fill the whole width and height.
        v[i] = {c.x + (w / 2) * std::cos(a) / 0.8660254f, c.y - (h / 2) * std::sin(a)};
      }
      return SdPolygon(p, v, 6);
    }
    case SpriteShape::Icon: {
      // The icon takes a centred square of the short side: on 100x60 it starts at x = 20.
      P origin{(w - shortSide) / 2, (h - shortSide) / 2};
      // Flips y, since icons are drawn with y up.
      P unit{(p.x - origin.x) / shortSide, 1.0f - (p.y - origin.y) / shortSide};
      // Back to pixels, which Coverage relies on for an edge one pixel wide at any size.
      return Icon(desc.icon, unit) * shortSide;
    }
  }
  return 0;
}

// White with the coverage as alpha, row by row from the top with no padding. Pixels outside stay
// white too, so filtered scaling adds no dark fringe. A width or height of zero or less gives an
// empty array.
std::vector<uint32_t> ShapeRasterizer::Rasterize(const ShapeDesc& desc, int width, int height) {
  std::vector<uint32_t> px(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      px[static_cast<size_t>(y) * width + x] = Argb(Coverage(desc, x + 0.5f, y + 0.5f, width, height), 0xFFFFFF);
  return px;
}

std::vector<uint32_t> ShapeRasterizer::RasterizeBevel(const ShapeDesc& desc, int width, int height) {
  std::vector<uint32_t> px(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)));
  const float rim = std::max(1.0f, 0.09f * static_cast<float>(std::min(width, height)));
  for (int y = 0; y < height; ++y) {
    const Span deep = DeepSpan(desc, y, width, height, rim);
    for (int x = 0; x < width; ++x) {
      if (x == deep.from && deep.to > deep.from) {  // no rim there
        std::fill(px.begin() + static_cast<long>(y) * width + deep.from, px.begin() + static_cast<long>(y) * width + deep.to,
                  Argb(0, 0xFFFFFF));
        x = deep.to - 1;
        continue;
      }
      float cx = x + 0.5f, cy = y + 0.5f;
      const float distance = ShapeRasterizer::Distance(desc, cx, cy, width, height);
      float inside = std::clamp(0.5f - distance, 0.0f, 1.0f);
      if (inside <= 0 || BevelIsEmptyAt(desc, distance, rim)) {  // nothing of the rim outside the shape
        px[static_cast<size_t>(y) * width + x] = Argb(0, 0xFFFFFF);
        continue;
      }
      float top = inside * (1 - Coverage(desc, cx, cy - rim, width, height));
      float bottom = inside * (1 - Coverage(desc, cx, cy + rim, width, height));
      px[static_cast<size_t>(y) * width + x] = top >= bottom ? Argb(0.4f * top, 0xFFFFFF) : Argb(0.28f * bottom, 0x000000);
    }
  }
  return px;
}

// Like the bevel, an overlay without the sprite's own colour. Each finish multiplies its alpha by
// `inside`, so nothing spills past the shape's edge.
std::vector<uint32_t> ShapeRasterizer::RasterizeFinish(const ShapeDesc& desc, int width, int height) {
  if (desc.finish == engine::SpriteFinish::Flat) return RasterizeBevel(desc, width, height);
  std::vector<uint32_t> px(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)));
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float shortSide = std::max(1.0f, std::min(w, h));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float cx = x + 0.5f, cy = y + 0.5f;
      // One distance serves both the edge's coverage and the depth that Wood and Neon measure from
      // the edge.
      const float d = Distance(desc, cx, cy, width, height);
      const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
      const float u = cx / w, v = cy / h;  // 0..1, v down
      uint32_t out = 0;
      switch (desc.finish) {
        case engine::SpriteFinish::Gloss: {
          // A soft band of light over the upper half, a spot of shine and a shaded lower rim.
          const float ex = (u - 0.5f) / 0.42f, ey = (v - 0.3f) / 0.2f;
          // An ellipse around (0.5, 0.3). The factor 3 with the clamp gives it an even middle and
          // a soft border, and the last factor weakens it downwards: 0.45 at its centre.
          const float band = std::clamp((1.0f - (ex * ex + ey * ey)) * 3.0f, 0.0f, 1.0f) * (0.6f - 0.5f * v);
          const float sx = (u - 0.27f) / 0.07f, sy = (v - 0.22f) / 0.06f;
          const float spot = std::clamp((1.0f - (sx * sx + sy * sy)) * 2.0f, 0.0f, 1.0f) * 0.75f;
          const float shade = std::clamp((v - 0.62f) / 0.38f, 0.0f, 1.0f) * 0.32f;
          const float light = std::max(band, spot);
          // A pixel holds one colour, so the stronger effect wins. The light ends at v = 0.5 and
          // the shade starts at 0.62, so they do not meet; widening either range could bring a
          // hard switch between white and black.
          out = light >= shade ? Argb(inside * light, 0xFFFFFF) : Argb(inside * shade, 0x000000);
          break;
        }
        case engine::SpriteFinish::Wood: {
          // Grain: wavy dark lines across the plank, a few knots of ring, and a worn darker rim.
          const float wave = std::sin(v * 6.2831853f * 4.5f + 1.7f * std::sin(u * 6.2831853f * 1.2f + v * 3.0f));
          // Only the crests of the wave above 0.55 darken, which keeps the lines narrower than the
          // gaps.
          const float grain = std::clamp((wave - 0.55f) / 0.45f, 0.0f, 1.0f) * 0.26f;
          // Fades from 0.3 at the edge to nothing at a tenth of the short side: with 60 pixels, 3
          // inside gives 0.15.
          const float rim = std::clamp(1.0f + d / (0.1f * shortSide), 0.0f, 1.0f) * 0.3f;
          const float top = std::clamp((0.18f - v) / 0.18f, 0.0f, 1.0f) * 0.22f;
          const float dark = std::max(grain, rim);
          // At the very top the rim's 0.3 beats the light's 0.22, so the plank keeps a dark
          // outline and the light shows from about 5% down on a square.
          out = top > dark ? Argb(inside * top, 0xFFF2D8) : Argb(inside * dark, 0x2A1606);
          break;
        }
        case engine::SpriteFinish::Neon: {
          // The tint shows as a tube along the edge with a white-hot core; the middle stays dark.
          const float tube = 0.13f * shortSide;
          const float depth = -d;  // pixels inside the edge
          // The core peaks half a tube inside the edge. On a short side of 100 the tube is 13
          // pixels, the core is brightest at 6.5, and the darkening runs from 13 to its full 0.82
          // at 26.
          const float coreT = (depth - tube * 0.5f) / (tube * 0.22f);
          const float core = std::exp(-coreT * coreT) * 0.6f;
          const float dark = std::clamp((depth - tube) / tube, 0.0f, 1.0f) * 0.82f;
          // Where the darkening starts the core has faded to almost nothing, so the change from
          // white to dark does not show.
          out = core >= dark ? Argb(inside * core, 0xFFFFFF) : Argb(inside * dark, 0x05040C);
          break;
        }
        // Already returned at the top; listed so the switch names this finish too.
        case engine::SpriteFinish::Flat: break;
      }
      px[static_cast<size_t>(y) * width + x] = out;
    }
  }
  return px;
}

std::vector<uint32_t> ShapeRasterizer::RasterizeColoured(const ShapeDesc& desc, int width, int height, uint32_t rgb,
                                                         bool bevel) {
  std::vector<uint32_t> px(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)));
  const float base[3] = {static_cast<float>((rgb >> 16) & 0xFF), static_cast<float>((rgb >> 8) & 0xFF),
                         static_cast<float>(rgb & 0xFF)};
  const float rim = std::max(1.0f, 0.09f * static_cast<float>(std::min(width, height)));
  for (int y = 0; y < height; ++y) {
    const Span deep = DeepSpan(desc, y, width, height, bevel ? rim : 0);
    for (int x = 0; x < width; ++x) {
      if (x == deep.from && deep.to > deep.from) {  // the colour, whole, and no rim
        std::fill(px.begin() + static_cast<long>(y) * width + deep.from, px.begin() + static_cast<long>(y) * width + deep.to,
                  Argb(1, rgb & 0xFFFFFFu));
        x = deep.to - 1;
        continue;
      }
      const float cx = x + 0.5f, cy = y + 0.5f;
      const float distance = Distance(desc, cx, cy, width, height);
      const float a = std::clamp(0.5f - distance, 0.0f, 1.0f);
      uint32_t& out = px[static_cast<size_t>(y) * width + x];
      out = Argb(a, rgb & 0xFFFFFFu);
      if (!bevel || a <= 0 || BevelIsEmptyAt(desc, distance, rim)) continue;
      // The bevel of RasterizeBevel laid over the coloured shape ("over" in straight alpha).
      const float top = a * (1 - Coverage(desc, cx, cy - rim, width, height));
      const float bottom = a * (1 - Coverage(desc, cx, cy + rim, width, height));
      const uint32_t rimPixel = top >= bottom ? Argb(0.4f * top, 0xFFFFFF) : Argb(0.28f * bottom, 0x000000);
      if ((rimPixel >> 24) == 0) continue;
      const float sa = static_cast<float>(out >> 24) / 255.0f;
      const float oa = static_cast<float>(rimPixel >> 24) / 255.0f;
      const float all = oa + sa * (1 - oa);
      uint32_t c = 0;
      for (int k = 0; k < 3; ++k) {
        const float o = static_cast<float>((rimPixel >> (16 - 8 * k)) & 0xFF);
        const float v = all > 0 ? (o * oa + base[k] * sa * (1 - oa)) / all : 0;
        c |= RoundChannel(std::clamp(v, 0.0f, 255.0f)) << (16 - 8 * k);
      }
      out = Argb(all, c);
    }
  }
  return px;
}

// Keep in step with Icon and the table in NormalizeIcon: a new icon needs its drawing there, its
// name here and at least one alias.
const std::vector<std::string>& ShapeRasterizer::IconNames() {
  static const std::vector<std::string> names = {"pause", "sound", "sound-off", "music", "music-off",
                                                 "rotate", "star", "home", "close", "hand", "play", "replay", "colour-mode",
                                                 "crack", "crack-edge", "frost", "bomb", "skins", "ad", "check",
                                                 "mark-ring", "mark-triangle", "mark-plus", "mark-diamond", "mark-bars"};
  return names;
}

// Drops everything but letters and digits and lowers the case before the lookup, so "Sound_Off"
// becomes "soundoff" and then "sound-off".
std::string ShapeRasterizer::NormalizeIcon(const std::string& name) {
  std::string key;
  // The casts to unsigned char matter: the character functions are undefined for negative values,
  // which bytes beyond ASCII can have.
  for (char ch : name)
    if (std::isalnum(static_cast<unsigned char>(ch)) != 0) key += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // Keys must be lower case without hyphens or spaces, as the stripped name is compared; a key
  // such as "sound-off" would not be found.
  static const std::map<std::string, std::string> aliases = {
      {"pause", "pause"},       {"sound", "sound"},         {"soundon", "sound"},     {"soundoff", "sound-off"},
      {"music", "music"},       {"musicon", "music"},       {"musicoff", "music-off"}, {"rotate", "rotate"},
      {"rotatearrow", "rotate"}, {"star", "star"},           {"home", "home"},         {"close", "close"},
      {"hand", "hand"},         {"finger", "hand"},         {"handfinger", "hand"},   {"play", "play"},
      {"video", "play"},        {"replay", "replay"},       {"playagain", "replay"},
      {"colourmode", "colour-mode"}, {"colormode", "colour-mode"}, {"brightness", "colour-mode"},
      {"crack", "crack"},       {"crackedge", "crack-edge"}, {"frost", "frost"},       {"ice", "frost"},
      {"bomb", "bomb"},         {"skins", "skins"},         {"skin", "skins"},        {"palette", "skins"},
      {"ad", "ad"},             {"watchad", "ad"},          {"check", "check"},       {"markring", "mark-ring"},
      {"marktriangle", "mark-triangle"}, {"markplus", "mark-plus"}, {"markdiamond", "mark-diamond"},
      {"markbars", "mark-bars"}};
  auto it = aliases.find(key);
  // An unknown name comes back empty, and Icon then draws its dot.
  return it == aliases.end() ? std::string() : it->second;
}

}  // namespace platform
