#include "game/board/ShapeScript.h"

namespace Vantile {

void ShapeScript::SetThemeSprite(engine::SpritePtr /*sprite*/) {
  // not built yet
}

void ShapeScript::FadeToColor(engine::Color /*color*/, float /*duration*/) {
  // not built yet
}

void ShapeScript::LineClearPreview(engine::SpritePtr /*hoveringPieceSprite*/) {
  // not built yet
}

void ShapeScript::ResetLineClearPreview(engine::Color /*color*/) {
  // not built yet
}

}  // namespace Vantile
