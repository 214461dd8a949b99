#pragma once
// The cases of the bot soaks: each board kind on the seeds 1 to N, named "blocks_seed1" and so on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace testutil {

struct SoakCase {
  const char* mode;  // the main screen's button: "blocks" or "hex"
  int seed;
};

inline void PrintTo(const SoakCase& c, std::ostream* os) { *os << c.mode << " seed " << c.seed; }

inline std::vector<SoakCase> SoakCases(int seeds) {
  std::vector<SoakCase> cases;
  for (const char* mode : {"blocks", "hex"})
    for (int seed = 1; seed <= seeds; ++seed) cases.push_back({mode, seed});
  return cases;
}

inline std::string SoakCaseName(const ::testing::TestParamInfo<SoakCase>& param) {
  return std::string(param.param.mode) + "_seed" + std::to_string(param.param.seed);
}

}  // namespace testutil
