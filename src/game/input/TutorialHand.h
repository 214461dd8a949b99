#pragma once
// The tutorial's hand: it picks the piece of the current step up from the tray and carries a faded
// copy of it to where it belongs, over and over (a loop of 3.8 s), until the player takes the piece,
// and again a while after a drop that missed.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "game/EngineForward.h"
#include "game/input/TutorialScript.h"

namespace Vantile {

class TutorialHand : public engine::Component {
 public:
  static constexpr float LoopSeconds = 3.8f;

  void Play(const TutorialShapeEntry& shapeEntry);
  // Hides the hand and its copy and stops them.
  void Pause();
  // Starts the loop again for the same step, when its piece is still there.
  void Continue();
  // Destroys the copy, hides the hand.
  void Stop();
  void StopAnimations();
  void SetColor(engine::Color color);
  // The middle of the world positions of the step's hint cells (z = 0).
  engine::Vec3 GetTargetShapeDropPosition(const TutorialShapeEntry& shapeEntry) const;
  void StartAnimation(engine::Vec3 targetShapePosition, engine::Vec3 startPosition, engine::Vec3 ghostShapeOffset);

  // Whether the hand shows now, and how many of its two endless loops are running (they never end
  // by themselves, so waiting for the game to come to rest does not wait for them).
  bool Showing() const;
  int RunningLoops() const;
  // The faded copy, or nullptr.
  engine::GameObject* Ghost() const { return _ghostShape.Get(); }

  // Set in the scene.
  engine::Ref<engine::SpriteRenderer> _hand;  // its parent is the pivot that moves
  engine::SpritePtr _ghostBlockShapeSprite;
  engine::SpritePtr _ghostHexShapeSprite;

 protected:
  // Its loops never end by themselves and outlive their targets: they go with the hand.
  void OnDestroy() override { StopAnimations(); }

 private:
  engine::GameObject* HandObject() const;
  engine::GameObject* Pivot() const;
  void MakeGhost(engine::Vec3 startPosition);

  engine::Ref<engine::GameObject> _ghostShape;
  engine::Sequence _handAnimation;
  engine::Sequence _shapeAnimation;
  engine::Vec3 _animationStartPosition{0, 0, 0};
  engine::Ref<engine::GameObject> _targetShape;
  engine::Vec3 _targetShapePosition{0, 0, 0};
  TutorialShapeEntry _currentShapeEntry;
};

}  // namespace Vantile
