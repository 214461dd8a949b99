#include "game/ui/DDOL.h"

namespace Vantile {

void DDOL::Awake() {
  // not built yet
}

}  // namespace Vantile
