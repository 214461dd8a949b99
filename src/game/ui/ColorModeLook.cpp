/*
 * Writes the colour and picture of the chosen mode to a look's interface element, its world
 * sprite, or both if both are set. ApplyAll is handed the mode by its caller, while OnEnable reads
 * the stored one.
 */
#include "game/ui/ColorModeLook.h"

#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/base/GameData.h"

namespace Vantile::UI {

void ColorModeLook::Apply(bool lightMode) {
  const engine::Color& colour = lightMode ? lightColor : darkColor;
  const engine::SpritePtr& sprite = lightMode ? lightSprite : darkSprite;
  if (engine::Graphic* g = graphic.Get()) {
    g->color = colour;
    // The cast gives null for a graphic that is not an image, which then takes just the colour.
    if (auto* image = dynamic_cast<engine::Image*>(g); image != nullptr && sprite) image->sprite = sprite;
  }
  if (engine::SpriteRenderer* r = spriteRenderer.Get()) {
    r->color = colour;
    if (sprite) r->sprite = sprite;
  }
}

void ColorModeLook::ApplyAll(bool lightMode) {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return;
  for (ColorModeLook* look : world->FindObjectsOfType<ColorModeLook>(true)) look->Apply(lightMode);
}

void ColorModeLook::OnEnable() { Apply(GameData::LightColorMode()); }

}  // namespace Vantile::UI
