#pragma once
// One row of the level table: what a level needs and what its banner says.
#include <string>
#include <vector>

namespace Vantile {

struct LevelConfig {
  std::string UUID;  // the level's file name without folder; empty for generated rows
  int Level = 0;     // 1-based, from the row's position
  int Points = 0;    // points gathered during the previous level that reach this one
  std::vector<std::string> Messages;  // banner texts, shown in turn
  int TotalRequiredPoints = 0;        // running sum of Points up to and including this row
};

}  // namespace Vantile
