#pragma once
// An axis-aligned box in world space given by its centre and size, like a renderer's bounds.
#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace engine {

struct Bounds {
  Vec3 center;
  Vec3 size;

  Vec3 extents() const { return size * 0.5f; }
  Vec3 min() const { return center - extents(); }
  Vec3 max() const { return center + extents(); }
  // The box around a rectangle of `size` centred at `center` and turned by `degrees` about z.
  static Bounds OfRotatedRect(Vec3 center, Vec2 size, float degrees) {
    float ex = std::abs(size.x) * 0.5f, ey = std::abs(size.y) * 0.5f;
    if (degrees != 0) {
      float c = std::abs(std::cos(degrees * kDeg2Rad)), s = std::abs(std::sin(degrees * kDeg2Rad));
      float rx = c * ex + s * ey, ry = s * ex + c * ey;
      ex = rx;
      ey = ry;
    }
    return {center, {2 * ex, 2 * ey, 0}};
  }
  // Grows the box to take in another one.
  void Encapsulate(const Bounds& o) {
    Vec3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    Vec3 nlo{std::min(lo.x, olo.x), std::min(lo.y, olo.y), std::min(lo.z, olo.z)};
    Vec3 nhi{std::max(hi.x, ohi.x), std::max(hi.y, ohi.y), std::max(hi.z, ohi.z)};
    center = (nlo + nhi) * 0.5f;
    size = nhi - nlo;
  }
};

}  // namespace engine
