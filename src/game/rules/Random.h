#pragma once
// The draws the rules make come from the game's own random source, handed in by the caller: the
// rules keep no generator of their own, so a game started from a seed repeats its deals.
namespace Vantile::Rules {

class RandomSource {
 public:
  // An integer in [min, maxExclusive); min when maxExclusive <= min.
  virtual int Range(int min, int maxExclusive) = 0;
  // A float in [min, maxInclusive], both bounds reachable.
  virtual float Range(float min, float maxInclusive) = 0;

 protected:
  RandomSource() = default;
  RandomSource(const RandomSource&) = default;
  RandomSource& operator=(const RandomSource&) = default;
  ~RandomSource() = default;
};

}  // namespace Vantile::Rules
