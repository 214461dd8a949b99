#pragma once
// An integer triple: the cube coordinate of a hex cell, whose three parts always sum to zero.
#include <compare>

namespace Vantile {

struct Vector3Int {
  int x = 0;
  int y = 0;
  int z = 0;

  constexpr Vector3Int() = default;
  constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}

  constexpr bool operator==(const Vector3Int&) const = default;
  constexpr auto operator<=>(const Vector3Int&) const = default;
};

}  // namespace Vantile
