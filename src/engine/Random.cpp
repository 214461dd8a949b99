#include "engine/Random.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <random>

#include "engine/WorldContext.h"

namespace engine {
namespace {

constexpr std::array<uint32_t, 2> kSideSalts{0x7368616Bu, 0x6E6F7469u};

struct RandomState {
  std::mt19937 engine;
  std::array<std::mt19937, kSideSalts.size()> sides;
  uint32_t seed = 0;
  bool seeded = false;

  void Restart(uint32_t value) {
    seed = value;
    engine.seed(value);
    for (size_t i = 0; i < sides.size(); ++i) sides[i].seed(value ^ kSideSalts[i]);
    seeded = true;
  }
};

// Each world draws from its own generator: a world made after another starts from its own seed,
// whatever the one before it drew.
RandomState& State() {
  RandomState& state = WorldContext::Current().Get<RandomState>();
  if (!state.seeded) {
    auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    state.Restart(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
  }
  return state;
}

// An unbiased integer in [0, range) by multiply-and-reject, for range >= 1.
uint32_t Below(std::mt19937& engine, uint64_t range) {
  if (range > 0xFFFFFFFFull) return static_cast<uint32_t>(engine());  // the whole 32-bit span
  auto r = static_cast<uint32_t>(range);
  uint64_t m = static_cast<uint64_t>(engine()) * r;
  auto low = static_cast<uint32_t>(m);
  if (low < r) {
    // This is 2^32 mod r, the count of low words to reject so that each result is equally likely:
    // for r = 6 it is 4, so lows 0 to 3 are drawn again.
    uint32_t threshold = static_cast<uint32_t>(-r) % r;
    while (low < threshold) {
      m = static_cast<uint64_t>(engine()) * r;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<uint32_t>(m >> 32);
}

}  // namespace

void Random::Seed(uint32_t seed) { State().Restart(seed); }

uint32_t Random::Next(Side side) { return State().sides.at(static_cast<size_t>(side))(); }

uint32_t Random::seed() { return State().seed; }

int Random::Range(int min, int maxExclusive) {
  // An empty range returns before any draw, leaving the sequence where it was.
  if (maxExclusive <= min) return min;
  // Widened before subtracting, as the span can overflow an int: INT_MIN to INT_MAX gives
  // 4294967295.
  uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(static_cast<int64_t>(min) + Below(State().engine, range));
}

float Random::Value() {
  // Dividing by the largest output (not one past it) makes 1 reachable.
  double u = static_cast<double>(State().engine()) / static_cast<double>(std::mt19937::max());
  return static_cast<float>(u);
}

float Random::Range(float min, float maxInclusive) {
  double u = static_cast<double>(State().engine()) / static_cast<double>(std::mt19937::max());
  auto v = static_cast<float>(min + (static_cast<double>(maxInclusive) - min) * u);
  // Rounding to float must not step outside the bounds.
  return std::clamp(v, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

}  // namespace engine
