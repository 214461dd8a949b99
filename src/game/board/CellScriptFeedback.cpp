#include "game/board/CellScript.h"

void CellScript::SetHighlight(bool /*isHighlight*/, engine::SpritePtr /*sprite*/) {
  // not built yet
}

void CellScript::SetAndRenderAsHint(bool /*isHint*/) {
  // not built yet
}

void CellScript::RenderHint(bool /*isHint*/) {
  // not built yet
}

engine::Routine CellScript::ChangeColor() {
  // not built yet
  co_return;
}
