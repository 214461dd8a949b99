#include "game/input/Tutorial.h"

namespace Vantile {

void Tutorial::StartBlocksTutorial() {
  // not built yet
}

void Tutorial::StartHexTutorial() {
  // not built yet
}

}  // namespace Vantile
