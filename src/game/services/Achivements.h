#pragma once
// One achievement: its identifier on the game-services platform (also the preference key of its
// stored flag) and the score that earns it.
#include <string>

namespace Vantile {

struct Achivements {
  std::string achivementId;
  int unlockPoints = 0;
};

}  // namespace Vantile
