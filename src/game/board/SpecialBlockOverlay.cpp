#include "game/board/SpecialBlockOverlay.h"

void SpecialBlockOverlay::DisableOverlay() {
  // not built yet
}

void SpecialBlockOverlay::DestroyBlockOnExplode() {
  // not built yet
}

void SpecialBlockOverlay::Awake() {
  // not built yet
}

void SpecialBlockOverlay::OnEnable() {
  // not built yet
}

bool SpecialBlockOverlay::OnMessage(std::string_view /*message*/,
                                    const engine::MessageArg& /*arg*/) {
  // not built yet
  return false;
}
