#pragma once
// One overlay object of a block (ice, cracked or bomb): its picture follows the board kind, and
// its animations end by switching the overlay off or by destroying the exploded bomb.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "game/EngineForward.h"

class SpecialBlockOverlay : public engine::Cloneable<SpecialBlockOverlay> {
 public:
  // Called when the ice or cracked "Clear" animation ends.
  void DisableOverlay();
  // Called when the explosion animation ends.
  void DestroyBlockOnExplode();

  // The overlay animations. "Clear" plays when an ice or cracked layer breaks and ends with
  // DisableOverlay; "Explode" plays whenever the overlay is switched on (the bomb overlay) and ends
  // with DestroyBlockOnExplode. Block templates call these on each overlay's animator.
  static constexpr const char* ClearClip = "Clear";
  static constexpr const char* ExplodeClip = "Explode";
  static constexpr float DefaultClearDuration = 0.35f;
  static constexpr float DefaultExplosionDuration = 0.45f;
  static void AddClearClip(engine::Animator& animator, float duration = DefaultClearDuration,
                           engine::Vec3 restScale = engine::Vec3::One());
  static void AddExplosionClip(engine::Animator& animator, float duration = DefaultExplosionDuration,
                               engine::Vec3 restScale = engine::Vec3::One());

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

 private:
  engine::Vec3 _restScale = engine::Vec3::One();  // taken when created
  float _restAlpha = 1;
};
