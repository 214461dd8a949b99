#pragma once
// The game's one random source (engine::Random, seeded by the game) as the rules take it.
#include "engine/Random.h"
#include "game/rules/Random.h"

namespace Vantile {

class GameRandom final : public Rules::RandomSource {
 public:
  int Range(int min, int maxExclusive) override { return engine::Random::Range(min, maxExclusive); }
  float Range(float min, float maxInclusive) override { return engine::Random::Range(min, maxInclusive); }
};

}  // namespace Vantile
