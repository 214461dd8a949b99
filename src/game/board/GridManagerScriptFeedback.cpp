// What the board shows while a piece is held over it - the hover tint of placed blocks, the
// preview of the lines a drop would clear, highlights and hints - and the fade at the end of a game.
#include <algorithm>

#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tweens.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"

namespace {

constexpr float kHoverFadeDuration = 0.1f;
constexpr float kPreviewRetrySeconds = 0.05f;
constexpr float kBoardFadeMaxDelay = 0.5f;

// The board colour tween of one picture, each with a delay of its own so the board dims unevenly.
void FadePicture(engine::SpriteRenderer& picture, engine::Color color, float duration) {
  engine::Tweens::DOColor(picture, color, duration)
      .SetEase(engine::Ease::OutExpo)
      .SetDelay(engine::Random::Range(0.0f, kBoardFadeMaxDelay));
}

}  // namespace

void GridManagerScript::OnPieceHoverBoard(bool isHoveringPieceOverBoard) {
  _isHoveringPieceOverBoard = isHoveringPieceOverBoard;
  const engine::Color color = isHoveringPieceOverBoard ? _boardHoverColor : engine::Color::White();
  for (int x = 0; x < _gridWidth; ++x)
    for (int y = 0; y < _gridHeight; ++y)
      if (Vantile::ShapeScript* block = GetFittedShapeGridValue({x, y})) block->FadeToColor(color, kHoverFadeDuration);
}

void GridManagerScript::OnPieceHoverBoard(bool hoveringBoard, engine::SpritePtr pieceSprite) {
  _hoveringPieceSprite = std::move(pieceSprite);
  OnPieceHoverBoard(hoveringBoard);
}

void GridManagerScript::ShowPossibleLineClears(std::vector<std::optional<Vector2Int>> fittedBoardCoordinates) {
  StartRoutine(ShowPossibleLineClearsCoroutine(std::move(fittedBoardCoordinates)));
}

engine::Routine GridManagerScript::ShowPossibleLineClearsCoroutine(
    std::vector<std::optional<Vector2Int>> fittedBoardCoordinates) {
  while (_showPossibleLineClearsIsRunning) co_await engine::WaitSeconds(kPreviewRetrySeconds);

  // From here to the end nothing waits, so the preview values never outlive this frame.
  _showPossibleLineClearsIsRunning = true;
  ResetColors();
  if (!fittedBoardCoordinates.empty() && fittedBoardCoordinates.front().has_value()) {
    // Count the piece's cells as filled so the line fill state tells which lines the drop completes.
    for (const auto& coordinate : fittedBoardCoordinates)
      if (coordinate && GetClearanceGridValue(*coordinate) == 0) SetClearanceGridValue(*coordinate, 2);

    // Columns only when the mode flag and the board built agree, as the lines are the board's.
    Vantile::Rules::ClearResult preview;
    _rules.CollectFullRows(preview);
    if (IsHexGrid() == _rules.Hex()) _rules.CollectFullColumns(preview);
    std::vector<Vector2Int> cells = std::move(preview.cells);
    std::sort(cells.begin(), cells.end());
    for (const Vector2Int cell : cells)
      if (GetFittedShapeGridValue(cell) != nullptr) StartRoutine(ShowLineClearPreviewCoroutine(cell));

    ResetClearPreviews();
  }
  _showPossibleLineClearsIsRunning = false;
}

engine::Routine GridManagerScript::ShowLineClearPreviewCoroutine(Vector2Int cellCoordinate) {
  if (Vantile::ShapeScript* block = GetFittedShapeGridValue(cellCoordinate)) block->LineClearPreview(_hoveringPieceSprite);
  co_return;
}

void GridManagerScript::ResetClearPreviews() {
  std::vector<Vector2Int> previewed;
  for (int y = 0; y < _gridHeight; ++y)
    for (int x = 0; x < _gridWidth; ++x)
      if (GetClearanceGridValue({x, y}) == 2) previewed.push_back({x, y});
  for (const Vector2Int coordinate : previewed) SetClearanceGridValue(coordinate, 0);
}

void GridManagerScript::ResetColors() {
  // The end-of-game fade owns the block colours while it runs.
  if (_isBoardFading) return;
  const engine::Color color = _isHoveringPieceOverBoard ? _boardHoverColor : engine::Color::White();
  for (const auto& [coordinate, block] : _fittedShapeGrid)
    if (Vantile::ShapeScript* live = block.Get()) live->ResetLineClearPreview(color);
}

void GridManagerScript::FadeBoard(std::function<void()> callback) {
  _isBoardFading = true;
  for (const auto& [coordinate, block] : _fittedShapeGrid) {
    Vantile::ShapeScript* live = block.Get();
    if (live == nullptr) continue;
    if (engine::SpriteRenderer* picture = live->SpriteRenderer().Get())
      FadePicture(*picture, _boardFadeColor, BoardFadeDuration);
    for (const auto& overlay : live->overlayRenderers)
      if (engine::SpriteRenderer* o = overlay.Get(); o != nullptr && o->isActiveAndEnabled())
        FadePicture(*o, _boardFadeColor, BoardFadeDuration);
  }
  StartRoutine(WaitBoardFadeAndInvokeCallback(std::move(callback)));
}

engine::Routine GridManagerScript::WaitBoardFadeAndInvokeCallback(std::function<void()> callback) {
  // The callback comes on time even though blocks with a delay are still dimming.
  co_await engine::WaitSeconds(_waitForBoardFade);
  _isBoardFading = false;
  if (callback) callback();
}

void GridManagerScript::ClearHighlights() {
  for (const auto& [coordinate, cell] : _cellGrid)
    if (CellScript* live = cell.Get()) live->SetHighlight(false, nullptr);
}

void GridManagerScript::ClearHints() {
  for (const auto& [coordinate, cell] : _cellGrid) {
    if (CellScript* live = cell.Get()) {
      live->isHint = false;
      live->RenderHint(false);
    }
  }
}

int GridManagerScript::GetHighlightNumber() const {
  int count = 0;
  for (const auto& [coordinate, cell] : _cellGrid)
    if (const CellScript* live = cell.Get(); live != nullptr && live->isHighlighted) ++count;
  return count;
}
