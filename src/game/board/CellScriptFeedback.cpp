// A board cell's looks: the half-transparent highlight of a piece that would land on it and the
// pulsing hint that marks where the player should put a piece.
#include <cmath>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"

namespace {

constexpr engine::Color kInvisible{1, 1, 1, 0};

}  // namespace

void CellScript::SetHighlight(bool isHighlight, engine::SpritePtr sprite) {
  engine::SpriteRenderer* picture = cellSpriteRenderer.Get();
  if (isHighlight) {
    if (isHint) {
      // The highlight covers the hint; remember to bring it back when the piece leaves.
      _highlightedWhileHint = true;
      RenderHint(false);
    }
    if (picture != nullptr) {
      picture->sprite = std::move(sprite);
      picture->color = highlightColor;
    }
    isHighlighted = true;
    return;
  }
  if (picture != nullptr) {
    picture->sprite = defaultSprite;
    picture->color = defaultColor;
  }
  isHighlighted = false;
  if (isHint && _highlightedWhileHint) {
    _highlightedWhileHint = false;
    RenderHint(true);
  }
}

void CellScript::SetAndRenderAsHint(bool hint) {
  isHint = hint;
  RenderHint(hint);
}

void CellScript::RenderHint(bool hint) {
  engine::SpriteRenderer* hintPicture = hintRenderer.Get();
  const GridManagerScript* board = GridManagerScript::Instance();
  if (hint) {
    if (hintPicture == nullptr || hintPicture->sprite == nullptr) return;
    if (board != nullptr) {
      const bool hex = GridManagerScript::IsHexGrid();
      engine::SpritePtr sprite = hex ? board->HexCellHintSprite : board->BlockCellHintSprite;
      // A missing hint picture in the scene must not empty the holder, or the hint never returns.
      if (sprite != nullptr) hintPicture->sprite = std::move(sprite);
      hintPicture->color = hex ? board->HexCellHintColor : board->BlockCellHintColor;
    }
    if (!world().routines().IsRunning(colorCoroutine) && gameObject().activeInHierarchy())
      colorCoroutine = StartRoutine(ChangeColor());
    return;
  }
  if (hintPicture != nullptr && hintPicture->sprite != nullptr) {
    if (board != nullptr && board->BlockCellHintSprite != nullptr) hintPicture->sprite = board->BlockCellHintSprite;
    hintPicture->color = kInvisible;
  }
  if (colorCoroutine) {
    StopRoutine(colorCoroutine);
    colorCoroutine = {};
  }
  if (engine::SpriteRenderer* picture = cellSpriteRenderer.Get()) picture->color = defaultColor;
}

engine::Routine CellScript::ChangeColor() {
  engine::SpriteRenderer* start = hintRenderer.Get();
  if (start == nullptr) co_return;
  const engine::Color from = start->color;
  const engine::Color to = from.WithAlpha(hintFadeAlpha);
  for (;;) {
    engine::SpriteRenderer* hintPicture = hintRenderer.Get();
    if (hintPicture == nullptr) co_return;
    // A triangle wave 0 -> 1 -> 0 over every two seconds of game time.
    const double phase = std::fmod(world().time().time, 2.0);
    const float t = 1.0f - static_cast<float>(std::abs(phase - 1.0));
    hintPicture->color = engine::Lerp(from, to, t);
    co_await engine::NextFrame();
  }
}
