#pragma once
// A user-interface picture filling its rectangle. fillAmount (0..1) shows the left part only, for
// bars; preserveAspect fits the sprite's proportions inside the rectangle, centred. Without a
// sprite it is a plain rectangle of its colour.
#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace engine {

class Image : public Cloneable<Image, Graphic> {
 public:
  SpritePtr sprite;
  float fillAmount = 1;
  bool preserveAspect = false;

  void AppendDrawItems(float groupAlpha, std::vector<DrawItem>& out) const override;
};

}  // namespace engine
