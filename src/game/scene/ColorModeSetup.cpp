// The light colour mode of every screen. The screens are built in the dark mode's palette; this
// pass gives each element drawn in that palette its light counterpart: dark panels and plates turn
// light, and the white, dim and amber texts and icons on them (or on the background) turn to inks
// that read on light. Elements on coloured buttons, banners and covers keep their look in both
// modes, and the skin previews always show the skins as they are.
#include "game/scene/ColorModeSetup.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/base/GameData.h"
#include "game/scene/SceneArt.h"
#include "game/ui/ColorModeLook.h"
#include "game/ui/SkinSelectionView.h"

namespace Vantile::Scene {
namespace {

using engine::Color;

bool Same(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.002f && std::abs(a.g - b.g) < 0.002f && std::abs(a.b - b.b) < 0.002f;
}

Color WithAlpha(Color c, float a) { return Color{c.r, c.g, c.b, a}; }

// The light counterpart of a plate or panel colour; none for colours that stay.
std::optional<Color> LightPlateFor(Color c) {
  if (Same(c, SceneArt::Panel)) return WithAlpha(SceneArt::LightPanel, c.a);
  if (Same(c, SceneArt::EmptyCell)) return WithAlpha(SceneArt::LightPlate, c.a);
  if (Same(c, SceneArt::Background)) return WithAlpha(engine::Color{1, 1, 1, 1}, c.a);
  return std::nullopt;
}

// The light counterpart of an ink (text or icon colour) that sits on a plate turning light.
std::optional<Color> LightInkFor(Color c) {
  if (Same(c, Color::White())) return WithAlpha(SceneArt::Ink, c.a);
  if (Same(c, SceneArt::TextDim)) return WithAlpha(SceneArt::InkDim, c.a);
  if (Same(c, SceneArt::Accent)) return WithAlpha(SceneArt::InkAccent, c.a);
  return std::nullopt;
}

// The colour a graphic shows: its own colour times its picture's.
Color Shown(const engine::Graphic& g) {
  Color c = g.color;
  if (const auto* image = dynamic_cast<const engine::Image*>(&g); image != nullptr && image->sprite) {
    const Color& t = image->sprite->tint;
    c = Color{c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
  }
  return c;
}

bool IsPlate(const engine::Graphic& g) {
  const auto* image = dynamic_cast<const engine::Image*>(&g);
  return image != nullptr && (image->sprite == nullptr || image->sprite->shape != engine::SpriteShape::Icon) &&
         Shown(g).a > 0.3f;
}

// Whether what lies behind `g` turns light: the nearest opaque plate among its ancestors turns
// light, or there is none and the element sits on the screen's background.
bool BackdropTurnsLight(const engine::GameObject& object) {
  for (const engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent())
    if (const auto* g = t->gameObject().GetComponent<engine::Graphic>(); g != nullptr && IsPlate(*g))
      return LightPlateFor(Shown(*g)).has_value();
  return true;
}

// A copy of the picture with another tint.
engine::SpritePtr Retinted(const engine::SpritePtr& sprite, Color tint) {
  auto copy = std::make_shared<engine::Sprite>(*sprite);
  copy->tint = tint;
  return copy;
}

// Whether `target` already has its look (a pass over a part built again adds none twice).
bool HasLook(const engine::GameObject& object, const engine::Component* target) {
  for (const UI::ColorModeLook* look : object.GetComponents<UI::ColorModeLook>())
    if (look->graphic.Get() == target || look->spriteRenderer.Get() == target) return true;
  return false;
}

void AddLook(engine::Graphic& g, Color light) {
  auto* look = g.gameObject().AddComponent<UI::ColorModeLook>();
  look->graphic = &g;
  auto* image = dynamic_cast<engine::Image*>(&g);
  if (image != nullptr && image->sprite && !Same(image->sprite->tint, Color::White())) {
    // The colour lives in the picture: switch pictures, keep the element's own colour.
    look->darkColor = look->lightColor = g.color;
    look->darkSprite = image->sprite;
    look->lightSprite = Retinted(image->sprite, light);
    return;
  }
  look->darkColor = g.color;
  look->lightColor = light;
  if (image != nullptr && image->sprite) {
    // A white picture coloured by the element: only the element's colour changes.
    look->lightColor = Color{light.r, light.g, light.b, g.color.a};
  }
  // Full-screen covers in the background colour match the game's background in both modes.
  if (Same(g.color, SceneArt::Background)) {
    look->darkColor = GameData::DarkColor;
    look->lightColor = GameData::LightColor;
  }
}

}  // namespace

void ColorModeSetup::AddLooks(engine::World& world) {
  std::vector<engine::Graphic*> graphics;
  for (auto* image : world.FindObjectsOfType<engine::Image>(true)) graphics.push_back(image);
  for (auto* text : world.FindObjectsOfType<engine::Text>(true)) graphics.push_back(text);
  AddLooks(graphics);
  // The tray's plates are world sprites, faint white on the dark background.
  for (auto* r : world.FindObjectsOfType<engine::SpriteRenderer>(true)) {
    if (r->gameObject().name().rfind("GrabZone", 0) != 0 || !r->sprite || HasLook(r->gameObject(), r)) continue;
    auto* look = r->gameObject().AddComponent<UI::ColorModeLook>();
    look->spriteRenderer = r;
    look->darkColor = look->lightColor = r->color;
    look->darkSprite = r->sprite;
    look->lightSprite = Retinted(r->sprite, Color{0.08f, 0.12f, 0.25f, 0.07f});
  }
}

void ColorModeSetup::AddLooks(engine::GameObject& root) {
  std::vector<engine::Graphic*> graphics;
  for (auto* image : root.GetComponentsInChildren<engine::Image>(true)) graphics.push_back(image);
  for (auto* text : root.GetComponentsInChildren<engine::Text>(true)) graphics.push_back(text);
  AddLooks(graphics);
}

void ColorModeSetup::AddLooks(const std::vector<engine::Graphic*>& graphics) {
  for (engine::Graphic* g : graphics) {
    if (g->gameObject().GetComponentInParent<UI::SkinSelectionView>() != nullptr || HasLook(g->gameObject(), g)) continue;
    const Color shown = Shown(*g);
    std::optional<Color> light;
    if (IsPlate(*g)) light = LightPlateFor(shown);
    if (!light && BackdropTurnsLight(g->gameObject())) light = LightInkFor(shown);
    if (light) AddLook(*g, *light);
  }
}

}  // namespace Vantile::Scene
