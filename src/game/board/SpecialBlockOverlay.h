#pragma once
// One overlay object of a block (ice, cracked or bomb): its picture follows the board kind, and
// its animations end by switching the overlay off or by destroying the exploded bomb.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "game/EngineForward.h"
#include "game/SceneAccess.h"

class SpecialBlockOverlay : public engine::Cloneable<SpecialBlockOverlay> {
 public:
  // Called when the ice or cracked "Clear" animation ends.
  void DisableOverlay();
  // Called when the explosion animation ends.
  void DestroyBlockOnExplode();

  // The overlay object's own picture and animator.
  engine::Ref<engine::SpriteRenderer> sr;
  engine::Ref<engine::Animator> anim;
  // Set in the scene: the picture on the square and on the hex board.
  engine::SpritePtr blockSprite;
  engine::SpritePtr hexSprite;

 protected:
  void Awake() override;
  void OnEnable() override;
  bool OnMessage(std::string_view message, const engine::MessageArg& arg) override;
};
