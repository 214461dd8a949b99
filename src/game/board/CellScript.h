#pragma once
// One board cell: its resting picture, the highlight of a piece that would land on it, and the
// pulsing hint the tutorial puts on it. Its object is named "x,y" and tagged "box".
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "game/EngineForward.h"

class CellScript : public engine::Cloneable<CellScript> {
 public:
  static constexpr engine::Color highlightColor{1, 1, 1, 0.5f};

  // true: show `sprite` half transparent (hiding a hint under it); false: back to rest.
  void SetHighlight(bool isHighlight, engine::SpritePtr sprite);
  void SetAndRenderAsHint(bool isHint);
  void RenderHint(bool isHint);
  // The hint pulse: a triangle wave of the hint's opacity, 2 seconds a cycle, until stopped.
  engine::Routine ChangeColor();

  engine::SpritePtr defaultSprite;  // set in the scene, or taken when first active
  engine::Color defaultColor;
  engine::Ref<engine::SpriteRenderer> cellSpriteRenderer;
  engine::Ref<engine::SpriteRenderer> hintRenderer;  // set in the scene
  engine::RoutineHandle colorCoroutine;
  float hintFadeAlpha = 0.3f;
  bool isHighlighted = false;
  bool isHint = false;

 protected:
  void OnEnable() override;

 private:
  bool _highlightedWhileHint = false;
  bool _initialized = false;  // the first activation took the resting picture and colour
};
