#include "game/ui/LoadingIcon.h"

namespace Vantile::UI {

void LoadingIcon::MoveTo(engine::Vec2 /*point*/) {
  // not built yet
}

void LoadingIcon::Awake() {
  // not built yet
}

void LoadingIcon::Update() {
  // not built yet
}

}  // namespace Vantile::UI
