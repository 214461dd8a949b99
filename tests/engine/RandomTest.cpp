/*
 * Checks the limits of the random ranges by drawing many times, and that a seed fixes the
 * sequence. The generator is static state shared by the tests, so those that need a known sequence
 * seed it first.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using engine::Random;

TEST(RandomTest, IntegerRangeExcludesTheUpperBoundAndReachesEveryValue) {
  Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    int v = Random::Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  // The range holds -3 to 3, seven values; 5000 draws leave practically no chance of missing one.
  EXPECT_EQ(seen.size(), 7u);
}

TEST(RandomTest, EmptyOrReversedIntegerRangeGivesMin) {
  struct Case { int min, max; };
  for (Case c : {Case{5, 5}, Case{5, 2}, Case{INT_MAX, INT_MIN}}) EXPECT_EQ(Random::Range(c.min, c.max), c.min);
  // The widest range does not overflow.
  for (int i = 0; i < 100; ++i) EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, FloatRangeStaysWithinBothBounds) {
  Random::Seed(11);
  // Neither start value meets the checks after the loop, so only real draws near both ends can.
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = Random::Range(0.9f, 1.1f);
    ASSERT_GE(v, 0.9f);
    ASSERT_LE(v, 1.1f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.901f);
  EXPECT_GT(hi, 1.099f);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  for (int i = 0; i < 100; ++i) {
    float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(RandomTest, SameSeedRepeatsTheSameSequence) {
  // Mixing both kinds of draw shows that one seed governs integers and floats together.
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(static_cast<float>(Random::Range(0, 1000)));
      out.push_back(Random::Range(-1.0f, 1.0f));
    }
    return out;
  };
  Random::Seed(12345);
  auto first = draw();
  Random::Seed(12345);
  EXPECT_EQ(draw(), first);
  EXPECT_EQ(Random::seed(), 12345u);
  Random::Seed(54321);
  EXPECT_NE(draw(), first);
}
