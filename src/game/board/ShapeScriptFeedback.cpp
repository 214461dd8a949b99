// The looks a block takes while a piece is held over the board: its theme picture, colour fades,
// and the preview of a line that the drop would clear.
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tweens.h"
#include "game/board/SceneManagerScript.h"
#include "game/board/ShapeScript.h"

namespace Vantile {

namespace {

// An overlay counts only while it is actually drawn.
bool IsSwitchedOn(const engine::Ref<engine::SpriteRenderer>& overlay) {
  const engine::SpriteRenderer* r = overlay.Get();
  return r != nullptr && r->isActiveAndEnabled();
}

}  // namespace

void ShapeScript::SetThemeSprite(engine::SpritePtr sprite) {
  _themeSprite = sprite;
  if (engine::SpriteRenderer* r = _spriteRenderer.Get()) r->sprite = std::move(sprite);
}

void ShapeScript::FadeToColor(engine::Color color, float duration) {
  engine::SpriteRenderer* r = _spriteRenderer.Get();
  if (r == nullptr) return;
  engine::Tweens::DOColor(*r, color, duration);
  for (const auto& overlay : overlayRenderers)
    if (IsSwitchedOn(overlay)) engine::Tweens::DOColor(*overlay.Get(), color, duration);
}

void ShapeScript::LineClearPreview(engine::SpritePtr hoveringPieceSprite) {
  engine::SpriteRenderer* r = _spriteRenderer.Get();
  if (r == nullptr) return;
  TakeThemeSprite();
  if (spriteIndex > SceneManagerScript::themesEndIndex) {
    // A bomb keeps its own picture so the player still sees what will go off.
    if (spriteIndex == SceneManagerScript::bombIndex) {
      r->color = engine::Color::White();
      r->sprite = _themeSprite;
    }
    r->sortingOrder = 1;
    return;
  }
  r->color = engine::Color::White();
  r->sprite = std::move(hoveringPieceSprite);
  r->sortingOrder = 1;
}

void ShapeScript::ResetLineClearPreview(engine::Color color) {
  engine::SpriteRenderer* r = _spriteRenderer.Get();
  if (r == nullptr) return;
  if (_themeSpriteTaken) r->sprite = _themeSprite;
  r->color = color;
  r->sortingOrder = 0;
  for (const auto& overlay : overlayRenderers)
    if (IsSwitchedOn(overlay)) overlay->color = color;
}

}  // namespace Vantile
