#pragma once
// An integer pair: a board coordinate (column, row, or the hex board's axial pair) or the offset of
// one cell inside a piece. Ordered so that cell lists can be sorted and compared.
#include <compare>

namespace Vantile {

struct Vector2Int {
  int x = 0;
  int y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

  constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2Int operator-() const { return {-x, -y}; }
  constexpr bool operator==(const Vector2Int&) const = default;
  constexpr auto operator<=>(const Vector2Int&) const = default;
};

}  // namespace Vantile
