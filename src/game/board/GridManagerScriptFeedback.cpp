#include "game/board/GridManagerScript.h"

void GridManagerScript::OnPieceHoverBoard(bool /*isHoveringPieceOverBoard*/) {
  // not built yet
}

void GridManagerScript::OnPieceHoverBoard(bool /*hoveringBoard*/,
                                          engine::SpritePtr /*pieceSprite*/) {
  // not built yet
}

void GridManagerScript::ShowPossibleLineClears(
    std::vector<std::optional<Vector2Int>> /*fittedBoardCoordinates*/) {
  // not built yet
}

engine::Routine GridManagerScript::ShowPossibleLineClearsCoroutine(
    std::vector<std::optional<Vector2Int>> /*fittedBoardCoordinates*/) {
  // not built yet
  co_return;
}

engine::Routine GridManagerScript::ShowLineClearPreviewCoroutine(Vector2Int /*cellCoordinate*/) {
  // not built yet
  co_return;
}

void GridManagerScript::ResetClearPreviews() {
  // not built yet
}

void GridManagerScript::ResetColors() {
  // not built yet
}

void GridManagerScript::FadeBoard(std::function<void()> /*callback*/) {
  // not built yet
}

engine::Routine GridManagerScript::WaitBoardFadeAndInvokeCallback(
    std::function<void()> /*callback*/) {
  // not built yet
  co_return;
}

void GridManagerScript::ClearHighlights() {
  // not built yet
}

void GridManagerScript::ClearHints() {
  // not built yet
}

int GridManagerScript::GetHighlightNumber() const {
  // not built yet
  return 0;
}
