// Making room on a revive: the blocks of the upper-left corner region pop out one after another,
// jump to free cells found from the lower-right corner outwards and pop back in; blocks that find
// no free cell are thrown away. The clearance values show the final board from the first frame,
// while the blocks are still on their way. A revive clears no line and scores nothing.
#include <string>
#include <vector>

#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Sequence.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "game/base/ConstanceAndTags.h"
#include "game/base/Logging.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/services/AudioManager.h"

namespace {

// The beat of the whole revive: each block starts its pop-out one step (0.1 s) after the previous one.
constexpr float kStepsPerSecond = 10;
constexpr float kPopScaleSeconds = 0.1f;
constexpr float kMinPitch = 0.9f;
constexpr float kMaxPitch = 1.1f;

// Seconds of `steps` steps, as the nearest float: 52 steps are 5.2 s, not a hair more.
float Steps(int steps) { return static_cast<float>(steps) / kStepsPerSecond; }

void PlayWithRandomPitch(std::string_view clip) {
  Vantile::AudioManager::PlayAudioClip(clip, 1, engine::Random::Range(kMinPitch, kMaxPitch));
}

// Moves the block's picture up or down the drawing order, so a block on its way is drawn over the
// blocks resting on the board.
void ShiftDrawingOrder(const engine::Ref<Vantile::ShapeScript>& block, int by) {
  if (Vantile::ShapeScript* b = block.Get())
    if (engine::SpriteRenderer* r = b->SpriteRenderer().Get()) r->sortingOrder += by;
}

}  // namespace

void GridManagerScript::Revive() {
  Vantile::Logging::Log("Beginning level change");
  _isReviving = true;
  ResetColors();
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->ResetShapeManager();

  const int length = ReviveSquareLength();
  std::vector<Vector2Int> collected;
  for (int y = _gridHeight - 1; y >= _gridHeight - length; --y) {
    for (int x = 0; x < length; ++x) {
      if (GetClearanceGridValue({x, y}) != 1) continue;
      collected.push_back({x, y});
      SetClearanceGridValue({x, y}, 0);
    }
  }
  const int n = static_cast<int>(collected.size());
  const std::vector<Vector2Int> slots = FindFreeSlots(n, length);
  const int m = static_cast<int>(slots.size());

  for (int i = 0; i < n; ++i) {
    const Vector2Int from = collected[i];
    Vantile::ShapeScript* block = GetFittedShapeGridValue(from);
    if (block == nullptr) {
      // A filled cell without a block: nothing to carry, so its slot must not stay filled either.
      Vantile::Logging::LogWarning("Revive: the filled cell (" + std::to_string(from.x) + ", " +
                                   std::to_string(from.y) + ") holds no block");
      if (i < m) SetClearanceGridValue(slots[i], 0);
      SetFittedShapeGridValue(from, nullptr);
      continue;
    }
    const engine::Ref<Vantile::ShapeScript> ref(block);
    engine::Sequence sequence = PiecePopInSequence(i, *block);
    if (i < m) {
      SetFittedShapeGridValue(slots[i], block);
      engine::Vec3 target = block->transform().position();
      const auto cellObject = _cellObjects.find(slots[i]);
      if (const engine::GameObject* cell = cellObject != _cellObjects.end() ? cellObject->second.Get() : nullptr) {
        // The block keeps its own depth; only its place on the board changes.
        const engine::Vec3 at = cell->transform().position();
        target.x = at.x;
        target.y = at.y;
      }
      const engine::Vec3 scale = block->transform().localScale;
      sequence
          .AppendCallback([ref, target] {
            if (Vantile::ShapeScript* b = ref.Get()) b->transform().SetPosition(target);
          })
          .AppendInterval(Steps(n + 1))
          .AppendCallback([] { PlayWithRandomPitch(ConstanceAndTags::AUDIO_CLICK); })
          .Append(engine::Tweens::DOScale(block->transform(), scale, kPopScaleSeconds).SetEase(engine::Ease::OutElastic))
          .AppendCallback([ref] { ShiftDrawingOrder(ref, -1); });
    } else {
      engine::World* w = &world();
      sequence.OnComplete([ref, w] {
        if (Vantile::ShapeScript* b = ref.Get()) w->Destroy(&b->gameObject());
      });
    }
    SetFittedShapeGridValue(from, nullptr);
  }

  StartRoutine(CallOnGameReviveFinishedAfter(Steps(n + m + 2)));
}

std::vector<GridManagerScript::Vector2Int> GridManagerScript::FindFreeSlots(int slotsToFind, int reviveSquareLength) {
  std::vector<Vector2Int> slots;
  if (slotsToFind <= 0) return slots;
  const int last = _gridWidth - 1;
  auto take = [&](int x, int y) {
    if (ValidFreeSlot(x, y, reviveSquareLength)) slots.push_back({x, y});
    return static_cast<int>(slots.size()) >= slotsToFind;
  };
  // Squares of growing size anchored at the lower-right corner: column x from the bottom up to
  // the square's top row, then that row out to the right edge. The hex board's cells all lie in
  // rows 0 to 8, so there each pass is simply the whole column.
  for (int x = last; x >= 0; --x) {
    const int top = _hexBoard ? _gridHeight - 1 : last - x;
    for (int y = 0; y <= top; ++y)
      if (take(x, y)) return slots;
    for (int x2 = x + 1; x2 <= last; ++x2)
      if (take(x2, top)) return slots;
  }
  return slots;
}

bool GridManagerScript::ValidFreeSlot(int x, int y, int reviveSquareLength) {
  // Off the board reads -1, a filled cell 1 and a preview cell 2: only an empty cell will do.
  if (GetClearanceGridValue({x, y}) != 0) return false;
  // The corner being emptied stays empty; on the hex board the slanted patch reaches further right.
  const bool keptOut = y >= _gridHeight - reviveSquareLength && (_hexBoard ? x <= y : x < reviveSquareLength);
  if (keptOut) return false;
  SetClearanceGridValue({x, y}, 1);
  return true;
}

engine::Sequence GridManagerScript::PiecePopInSequence(int i, Vantile::ShapeScript& piece) {
  const engine::Ref<Vantile::ShapeScript> ref(&piece);
  engine::Sequence sequence = engine::Sequence::Create(&world());
  sequence.AppendInterval(Steps(i + 1))
      .AppendCallback([ref] {
        ShiftDrawingOrder(ref, 1);
        PlayWithRandomPitch(ConstanceAndTags::AUDIO_OBJECT_PLACE);
      })
      .Append(engine::Tweens::DOScale(piece.transform(), engine::Vec3{0, 0, 0}, kPopScaleSeconds)
                  .SetEase(engine::Ease::InElastic));
  return sequence;
}

engine::Routine GridManagerScript::CallOnGameReviveFinishedAfter(float seconds) {
  co_await engine::WaitSeconds(seconds);
  OnGameReviveFinished();
}

void GridManagerScript::OnGameReviveFinished() {
  _isReviving = false;
  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  if (tray != nullptr) tray->ReAnimateShapes(true);
  OnGameRevived.Invoke();
  // The deal came without a drop, so no check followed it.
  if (tray != nullptr) tray->CheckMovesAfterChange();
}
