#include "game/board/SpecialBlockOverlay.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"

namespace {

engine::SpriteRenderer* PictureOf(engine::Animator& anim) {
  return anim.gameObject().GetComponent<engine::SpriteRenderer>();
}

}  // namespace

void SpecialBlockOverlay::Awake() {
  if (!sr) sr = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!anim) anim = gameObject().GetComponent<engine::Animator>();
  _restScale = transform().localScale;
  if (auto* picture = sr.Get()) _restAlpha = picture->color.a;
}

void SpecialBlockOverlay::OnEnable() {
  // An animation cut short by switching the overlay off leaves no trace on the next showing.
  transform().localScale = _restScale;
  if (auto* picture = sr.Get()) {
    picture->color.a = _restAlpha;
    const engine::SpritePtr& sprite = GridManagerScript::IsHexGrid() ? hexSprite : blockSprite;
    if (sprite) picture->sprite = sprite;
  }
  if (auto* animator = anim.Get()) {
    // Every showing starts from the beginning.
    animator->keepStateOnDisable = false;
    if (animator->HasClip(ExplodeClip)) animator->SetTrigger(ExplodeClip);
  }
}

void SpecialBlockOverlay::DisableOverlay() { gameObject().SetActive(false); }

void SpecialBlockOverlay::DestroyBlockOnExplode() {
  Vantile::ShapeScript* block = nullptr;
  if (engine::Transform* parent = transform().parent())
    block = parent->gameObject().GetComponentInParent<Vantile::ShapeScript>();
  if (block != nullptr && block->IsBomb() && block->destroying) {
    world().Destroy(&block->gameObject());
    return;
  }
  // The explosion was only drawn over this block: hide it again.
  if (block != nullptr && block->bombAnim)
    block->bombAnim->SetActive(false);
  else
    gameObject().SetActive(false);
}

bool SpecialBlockOverlay::OnMessage(std::string_view message, const engine::MessageArg& /*arg*/) {
  if (message == "DisableOverlay") {
    DisableOverlay();
    return true;
  }
  if (message == "DestroyBlockOnExplode") {
    DestroyBlockOnExplode();
    return true;
  }
  return false;
}

// The clips reach their overlay only through the animator they are called with, so a copied
// block's clips act on the copy, never on the original.
void SpecialBlockOverlay::AddClearClip(engine::Animator& animator, float duration, engine::Vec3 restScale) {
  animator.AddClip(ClearClip, duration, [restScale](engine::Animator& a, float t) {
    // The layer swells a little and fades out, then switches itself off.
    a.transform().localScale = restScale * (1.0f + 0.3f * t);
    if (auto* picture = PictureOf(a)) picture->color.a = 1.0f - t;
    if (t >= 1.0f) {
      a.transform().localScale = restScale;
      if (auto* picture = PictureOf(a)) picture->color.a = 1.0f;
      a.gameObject().SendMessage("DisableOverlay");
    }
  });
}

void SpecialBlockOverlay::AddExplosionClip(engine::Animator& animator, float duration, engine::Vec3 restScale) {
  animator.AddClip(ExplodeClip, duration, [restScale](engine::Animator& a, float t) {
    // A quick burst: grows to nearly twice its size, fading over the second half.
    const float grow = 1.0f - (1.0f - t) * (1.0f - t);
    a.transform().localScale = restScale * (1.0f + 0.8f * grow);
    if (auto* picture = PictureOf(a)) picture->color.a = t < 0.5f ? 1.0f : 2.0f * (1.0f - t);
    if (t >= 1.0f) {
      a.transform().localScale = restScale;
      if (auto* picture = PictureOf(a)) picture->color.a = 1.0f;
      a.gameObject().SendMessage("DestroyBlockOnExplode");
    }
  });
}
