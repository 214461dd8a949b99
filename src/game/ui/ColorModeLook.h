#pragma once
// The two looks of one picture or text, for the dark and the light colour mode. The scene gives
// the screens' texts, plates and icons one each; GameUtils::SetColorMode switches them all, and
// one that is enabled later (a pop-up, a panel) takes the stored mode itself.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "game/EngineForward.h"

namespace engine {
class Graphic;
}

namespace Vantile::UI {

class ColorModeLook : public engine::Cloneable<ColorModeLook> {
 public:
  void Apply(bool lightMode);
  // Every look in the world, the inactive ones too.
  static void ApplyAll(bool lightMode);

  // What is switched: an interface element's colour (and, for an image, its picture), or a
  // world sprite's colour.
  engine::Ref<engine::Graphic> graphic;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Color darkColor;
  engine::Color lightColor;
  // Pictures whose colour lives in the picture (plates): null keeps the picture.
  engine::SpritePtr darkSprite;
  engine::SpritePtr lightSprite;

 protected:
  void OnEnable() override;
};

}  // namespace Vantile::UI
