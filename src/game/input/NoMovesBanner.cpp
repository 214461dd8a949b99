#include "game/input/NoMovesBanner.h"

namespace Vantile {

void NoMovesBanner::Show(std::function<void()> /*callback*/) {
  // not built yet
}

}  // namespace Vantile
