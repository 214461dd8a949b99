#pragma once
// The game's one source of randomness. Every draw in the game goes through it, so a run started
// with the same seed (the headless driver's --seed) repeats exactly. The generators belong to the
// current world (its context): Seed() seeds that world's, and a new world starts unseeded. Unless
// Seed() is called, a world's generators are seeded from the clock the first time they are used.
// Main thread only.
//
// The draws are our own arithmetic on a Mersenne Twister, not the standard distributions, so the
// same seed gives the same numbers with every standard library (desktop and web builds alike).
#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(uint32_t seed);
  // The seed in use (drawn from the clock when none was given).
  static uint32_t seed();

  // An integer in [min, maxExclusive); min when maxExclusive <= min.
  static int Range(int min, int maxExclusive);
  // A float in [min, maxInclusive], both bounds reachable.
  static float Range(float min, float maxInclusive);
  // A float in [0, 1], both bounds reachable.
  static float Value();

  // Streams of their own for draws that must not shift the main stream's numbers (a shake's
  // directions, the reminder texts). Each is seeded from the seed and starts over whenever Seed()
  // is called, so a seeded run repeats them too.
  enum class Side { Shake, Reminders };
  static uint32_t Next(Side side);
};

}  // namespace engine
