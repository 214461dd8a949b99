#include "game/board/LayoutManager.h"

namespace Vantile::Managers {

void LayoutManager::CalculateLayoutDimensions() {
  // not built yet
}

void LayoutManager::RebuildLayout() {
  // not built yet
}

void LayoutManager::UpdateLayout() {
  // not built yet
}

void LayoutManager::Awake() {
  // not built yet
}

}  // namespace Vantile::Managers
