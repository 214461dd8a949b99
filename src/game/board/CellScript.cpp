#include "game/board/CellScript.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

void CellScript::OnEnable() {
  if (_initialized) return;
  _initialized = true;
  // The first activation takes the resting look the scene gave the cell.
  if (!cellSpriteRenderer) cellSpriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  if (auto* sr = cellSpriteRenderer.Get()) {
    if (!defaultSprite) defaultSprite = sr->sprite;
    defaultColor = sr->color;
  }
  isHint = false;
  RenderHint(false);
}
