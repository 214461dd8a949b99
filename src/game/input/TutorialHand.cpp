/*
 * Shows a step's move as two looping sequences, one for the hand's pivot and one for a faded copy
 * of the piece. Play records the piece, its tray position and its target, and StartAnimation
 * builds both sequences from them. Pause and Continue stop and rebuild the loops for the same
 * step, while Stop also destroys the copy. The copy is a child of the hand object, so switching
 * the hand off hides both.
 */
#include "game/input/TutorialHand.h"

#include "engine/BoxCollider2D.h"
#include "engine/Easing.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/LayoutManager.h"
#include "game/pieces/ShapeManagerScript.h"

namespace Vantile {
namespace {

// The hand stops this far below the middle of the target cells, so the finger sits under the copy
// as a finger sits under a lifted piece.
constexpr engine::Vec3 kHandBelowTarget{0, -2, 0};
// How far the copy rises from the tray before it travels.
constexpr engine::Vec3 kGhostLift{0, 2.3f, 0};
constexpr float kGhostAlpha = 0.5f;
constexpr int kGhostSortingOrder = 5;
constexpr float kHexGhostCellAngle = 30;
constexpr float kHexGhostCellScale = 0.5f;
constexpr float kBlockGhostCellScale = 0.4f;

void SetObjectActive(engine::GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

float GridScale() {
  const Managers::LayoutManager* layout = Managers::LayoutManager::Instance();
  return layout != nullptr ? layout->GridScale() : 1.0f;
}

// The colour a renderer shows: its own colour over its picture's tint.
engine::Color ShownColour(const engine::SpriteRenderer& renderer) {
  engine::Color c = renderer.color;
  if (renderer.sprite) {
    // MakeGhost may replace the sprite, and the tint goes with it, so the tint is first folded
    // into the colour: a red of 0.8 under a tint of 0.5 becomes 0.4.
    const engine::Color& tint = renderer.sprite->tint;
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  }
  return c;
}

}  // namespace

engine::GameObject* TutorialHand::HandObject() const {
  engine::SpriteRenderer* hand = _hand.Get();
  return hand != nullptr ? &hand->gameObject() : nullptr;
}

// Null when the hand has no parent, in which case StartAnimation does nothing. Stop switches this
// object off, while Pause switches off the hand below it, so each has to be switched on again
// separately.
engine::GameObject* TutorialHand::Pivot() const {
  engine::GameObject* hand = HandObject();
  engine::Transform* parent = hand != nullptr ? hand->transform().parent() : nullptr;
  return parent != nullptr ? &parent->gameObject() : nullptr;
}

void TutorialHand::Play(const TutorialShapeEntry& shapeEntry) {
  _currentShapeEntry = shapeEntry;
  const ShapeManagerScript* tray = ShapeManagerScript::Instance();
  // ShapeIndex is used as an index directly and has to be 0 to 2, the range ReadShape accepts.
  engine::GameObject* piece =
      tray != nullptr ? tray->currentShapes[static_cast<size_t>(shapeEntry.ShapeIndex)].Get() : nullptr;
  // An empty reference here makes a later Continue do nothing.
  _targetShape = piece != nullptr ? piece->ref() : engine::Ref<engine::GameObject>();
  if (piece == nullptr) return;
  // Taken while the piece rests in the tray; Continue reuses it, so the loop starts from the same
  // place after a missed drop.
  _animationStartPosition = piece->transform().position();
  _targetShapePosition = GetTargetShapeDropPosition(shapeEntry);
  SetObjectActive(HandObject(), true);
  StartAnimation(_targetShapePosition, _animationStartPosition, shapeEntry.GhostShapeTargetPositionOffset);
}

void TutorialHand::Pause() {
  // The copy itself is kept, hidden under the hand, until StartAnimation replaces it or Stop
  // destroys it.
  StopAnimations();
  SetObjectActive(HandObject(), false);
}

void TutorialHand::Continue() {
  if (!_targetShape) return;
  StartAnimation(_targetShapePosition, _animationStartPosition, _currentShapeEntry.GhostShapeTargetPositionOffset);
  SetObjectActive(HandObject(), true);
}

void TutorialHand::Stop() {
  if (engine::GameObject* ghost = _ghostShape.Get()) world().Destroy(ghost);
  _ghostShape.Reset();
  SetObjectActive(Pivot(), false);
  StopAnimations();
}

void TutorialHand::StopAnimations() {
  _handAnimation.Kill();
  _shapeAnimation.Kill();
}

void TutorialHand::SetColor(engine::Color color) {
  // Alpha is left alone because the running fade drives it.
  if (engine::SpriteRenderer* hand = _hand.Get()) hand->color = color.WithAlpha(hand->color.a);
}

engine::Vec3 TutorialHand::GetTargetShapeDropPosition(const TutorialShapeEntry& shapeEntry) const {
  const GridManagerScript* board = GridManagerScript::Instance();
  engine::Vec3 sum{0, 0, 0};
  int count = 0;
  if (board != nullptr)
    for (const Vector2Int& c : shapeEntry.HintCells)
      if (const CellScript* cell = board->GetCellGridValue(c)) {
        sum = sum + cell->transform().position();
        ++count;
      }
  // Cells the board does not have count in neither the sum nor the divisor, and with none found
  // the origin is returned instead of dividing by zero. Cells at (0,0), (1,0) and (1,1) sum to
  // (2,1) and give about (0.67, 0.33).
  if (count == 0) return sum;
  return {sum.x / static_cast<float>(count), sum.y / static_cast<float>(count), 0};
}

void TutorialHand::StartAnimation(engine::Vec3 targetShapePosition, engine::Vec3 startPosition,
                                  engine::Vec3 ghostShapeOffset) {
  engine::SpriteRenderer* hand = _hand.Get();
  engine::GameObject* pivot = Pivot();
  if (hand == nullptr || pivot == nullptr) return;

  _handAnimation.Kill(true);
  pivot->SetActive(true);
  // The stopped loop may have left the hand faded and part of the way to the target, so both are
  // put back before the new sequence is built.
  hand->color.a = 1;
  pivot->transform().SetPosition(startPosition);
  _handAnimation = engine::Sequence::Create(&world());
  // Fades in until 0.3 s, travels from 0.5 to 2.5 s, rests, and fades out from 3.0 to 3.3 s. The
  // interval adds the remaining 0.5 s to reach LoopSeconds, so its 3.3 has to follow the end of
  // the last fade.
  _handAnimation.Insert(0, engine::Tweens::DOFade(*hand, 1, 0.3f))
      .Insert(0.5f, engine::Tweens::DOMove(pivot->transform(), targetShapePosition + kHandBelowTarget, 2.0f)
                        .SetEase(engine::Ease::InOutQuart))
      .Insert(3.0f, engine::Tweens::DOFade(*hand, 0, 0.3f))
      .AppendInterval(LoopSeconds - 3.3f)
      .SetLoops(-1);

  // The tweens are stopped before the object they move is destroyed, and the old copy goes before
  // a new one is made, so there is one at most.
  _shapeAnimation.Kill();
  if (engine::GameObject* old = _ghostShape.Get()) world().Destroy(old);
  _ghostShape.Reset();
  MakeGhost(startPosition);
  engine::GameObject* ghost = _ghostShape.Get();
  if (ghost == nullptr) return;
  _shapeAnimation = engine::Sequence::Create(&world());
  // The copy grows to board size by 0.5 s and rises during the last 0.2 s of that, from y = -6 to
  // -3.7 for example. It then travels with the hand's own timing and easing, so the two arrive
  // together.
  _shapeAnimation.Insert(0, engine::Tweens::DOScale(ghost->transform(), engine::Vec3::One() * GridScale(), 0.5f)
                                .SetEase(engine::Ease::InExpo))
      .Insert(0.3f, engine::Tweens::DOMove(ghost->transform(), startPosition + kGhostLift, 0.2f)
                        .SetEase(engine::Ease::InOutQuart))
      .Insert(0.5f, engine::Tweens::DOMove(ghost->transform(), targetShapePosition + ghostShapeOffset, 2.0f)
                        .SetEase(engine::Ease::InOutQuart));
  for (engine::SpriteRenderer* r : ghost->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    // The same choice as in MakeGhost, which recoloured only these renderers.
    if (!r->gameObject().activeSelf()) continue;
    _shapeAnimation.Insert(0, engine::Tweens::DOFade(*r, kGhostAlpha, 0.3f));
    _shapeAnimation.Insert(3.0f, engine::Tweens::DOFade(*r, 0, 0.3f));
  }
  // The last fade ends at 3.3 s here too, so this loop also lasts LoopSeconds and stays in step
  // with the hand.
  _shapeAnimation.AppendInterval(LoopSeconds - 3.3f).SetLoops(-1);
}

void TutorialHand::MakeGhost(engine::Vec3 startPosition) {
  engine::GameObject* piece = _targetShape.Get();
  engine::GameObject* hand = HandObject();
  if (piece == nullptr || hand == nullptr) return;
  engine::GameObject* ghost = world().Instantiate(*piece, &hand->transform());
  if (ghost == nullptr) return;
  ghost->SetName("TutorialGhost");
  ghost->transform().SetPosition(startPosition);
  // The copy is only a picture: nothing of it may meet the board cells or a finger.
  for (engine::BoxCollider2D* collider : ghost->GetComponentsInChildren<engine::BoxCollider2D>(true))
    collider->SetEnabled(false);
  const bool hex = GridManagerScript::IsHexGrid();
  const engine::SpritePtr sprite = hex ? _ghostHexShapeSprite : _ghostBlockShapeSprite;
  std::vector<engine::SpriteRenderer*> renderers;
  for (engine::SpriteRenderer* r : ghost->GetComponentsInChildren<engine::SpriteRenderer>(true))
    if (r->gameObject().activeSelf()) renderers.push_back(r);
  if (renderers.empty()) {
    // Recorded even with nothing to draw, so that Stop or the next StartAnimation can still
    // destroy it.
    _ghostShape = ghost->ref();
    return;
  }
  // Read before the loop below overwrites sprites and colours. The first visible renderer sets the
  // colour of the whole copy.
  const engine::Color colour = ShownColour(*renderers.front()).WithAlpha(kGhostAlpha);
  for (engine::SpriteRenderer* r : renderers) {
    r->sortingOrder = kGhostSortingOrder;
    r->color = colour;
    if (sprite) {
      r->sprite = sprite;
      r->ResetSize();
    }
    engine::Transform& cell = r->transform();
    if (hex) {
      cell.SetRotationZ(kHexGhostCellAngle);
      cell.localScale = engine::Vec3::One() * kHexGhostCellScale;
    } else {
      cell.localScale = engine::Vec3::One() * kBlockGhostCellScale;
    }
  }
  _ghostShape = ghost->ref();
}

bool TutorialHand::Showing() const {
  const engine::GameObject* hand = HandObject();
  // Looks at the whole hierarchy, so it is false both after Pause, which hides the hand, and after
  // Stop, which hides its pivot.
  return hand != nullptr && hand->activeInHierarchy();
}

int TutorialHand::RunningLoops() const {
  return (_handAnimation.IsActive() ? 1 : 0) + (_shapeAnimation.IsActive() ? 1 : 0);
}

}  // namespace Vantile
