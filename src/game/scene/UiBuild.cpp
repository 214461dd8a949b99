/*
 * Builds interface objects in code: a rectangle comes first, then pictures, text and buttons are
 * attached to its game object, and larger pieces are put together from these steps. Node and
 * Stretch create the objects, while the Add functions only add components to an object that
 * already exists. IconButton and TextButton put their plate picture on before calling AddButton,
 * which reuses it as the surface that takes presses. Pictures and texts laid over a plate take no
 * hits, so a press on them reaches the button.
 */
#include "game/scene/UiBuild.h"

#include <utility>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/scene/ControlRegistry.h"
#include "game/ui/SoundMusicPanel.h"

namespace Vantile::Scene::UiBuild {

RectTransform* Node(World& world, Transform* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                    Vec2 pivot) {
  GameObject* g = world.CreateGameObject(name, parent);
  auto* rt = g->AddComponent<RectTransform>();
  // Both anchors are the same point, so sizeDelta is the rectangle's real size and does not follow
  // the parent's. The position is the offset of the pivot from that point.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  rt->pivot = pivot;
  return rt;
}

RectTransform* Stretch(World& world, Transform* parent, const std::string& name) {
  GameObject* g = world.CreateGameObject(name, parent);
  auto* rt = g->AddComponent<RectTransform>();
  rt->StretchToParent();
  return rt;
}

engine::Image* AddImage(RectTransform* rt, engine::SpritePtr sprite, Color color, bool raycast) {
  auto* image = rt->gameObject().AddComponent<engine::Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  image->raycastTarget = raycast;
  return image;
}

engine::Text* AddText(RectTransform* rt, const std::string& text, float size, Color color, bool bold,
                      engine::TextAlign align) {
  auto* t = rt->gameObject().AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->bold = bold;
  t->alignment = align;
  // Translations differ in length; every text of the game stays on its plate.
  t->shrinkToFit = true;
  // A label lies over its button's plate; if it took hits, it would catch the press meant for the
  // plate.
  t->raycastTarget = false;
  return t;
}

engine::Button* AddButton(RectTransform* rt, const std::string& controlName, std::function<void()> onClick) {
  auto* image = rt->gameObject().GetComponent<engine::Image>();
  // A control without a picture gets a clear one: it shows nothing but still gives the button an
  // area to hit. Add a visible picture before calling this, or the object ends up with two.
  if (image == nullptr) image = AddImage(rt, SceneArt::Box(Color::Clear()), Color::White(), true);
  image->raycastTarget = true;
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  button->onClick.Add(std::move(onClick));
  // An empty control name leaves the button working but unregistered.
  if (!controlName.empty()) ControlRegistry::Register(controlName, rt);
  return button;
}

RectTransform* IconButton(World& world, Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos,
                          float size, const std::string& icon, const std::string& controlName,
                          std::function<void()> onClick, engine::Image** iconImage, Color plate) {
  RectTransform* rt = Node(world, parent, name, anchor, pos, {size, size});
  AddImage(rt, SceneArt::RoundedSquare(plate, 0.3f, false), Color::White(), true);
  AddButton(rt, controlName, std::move(onClick));
  // The glyph is 60% of the plate, so a button of size 100 gets an icon of 60.
  RectTransform* glyph = Node(world, &rt->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {size * 0.6f, size * 0.6f});
  engine::Image* img = AddImage(glyph, SceneArt::Icon(icon));
  if (iconImage != nullptr) *iconImage = img;
  return rt;
}

RectTransform* TextButton(World& world, Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                          const std::string& label, Color plate, const std::string& controlName,
                          std::function<void()> onClick, const std::string& icon) {
  RectTransform* rt = Node(world, parent, name, anchor, pos, size);
  AddImage(rt, SceneArt::RoundedSquare(plate, 0.45f, true), Color::White(), true);
  AddButton(rt, controlName, std::move(onClick));
  const float glyph = size.y * 0.5f;
  // The label's room: from a little right of the icon (if any) to the plate's rounded end, so a
  // long label shrinks before it reaches either.
  float left = -size.x / 2 + 20, right = size.x / 2 - 20;
  // For a 400 by 100 plate with an icon, the icon is 50 wide and centred at -140, and the label
  // runs from -100 to 165. Without an icon it runs from -180 to 180.
  if (!icon.empty()) {
    RectTransform* g = Node(world, &rt->transform(), "Icon", {0.5f, 0.5f}, {-size.x / 2 + size.y * 0.6f, 0},
                            {glyph, glyph});
    AddImage(g, SceneArt::Icon(icon));
    left = -size.x / 2 + size.y * 0.6f + glyph * 0.8f;
    right = size.x / 2 - size.y * 0.35f;
  }
  RectTransform* text = Node(world, &rt->transform(), "Text", {0.5f, 0.5f}, {(left + right) / 2, 0}, {right - left, size.y});
  engine::Text* t = AddText(text, label, size.y * 0.42f, Color::White(), true);
  t->wrap = false;
  return rt;
}

RectTransform* PanelPivot(World& world, Transform* parent, GameObject*& owner, const std::string& name,
                          engine::CanvasGroup*& group, bool startShown) {
  RectTransform* root = Stretch(world, parent, name);
  owner = &root->gameObject();
  RectTransform* pivot = Stretch(world, &root->transform(), "Pivot");
  group = pivot->gameObject().AddComponent<engine::CanvasGroup>();
  // Alpha, hit blocking and the active state start out in agreement. Showing a panel that starts
  // hidden means changing all three.
  group->alpha = startShown ? 1.0f : 0.0f;
  group->blocksRaycasts = startShown;
  pivot->gameObject().SetActive(startShown);
  return pivot;
}

void BarsGlyph(World& world, RectTransform* button, float width, float step, float base, float y) {
  // The icon is hidden, not destroyed, so an image pointer taken through IconButton's iconImage
  // still has its object.
  if (auto* glyph = button->transform().Find("Icon")) glyph->gameObject().SetActive(false);
  for (int i = 0; i < 3; ++i) {
    // Left, middle and right bars get one, two and no extra widths: with base 20 and width 10 the
    // heights are 30, 40 and 20. The bottom pivot makes them all stand on the same line.
    const float h = base + width * static_cast<float>((i == 1) ? 2 : (i == 0 ? 1 : 0));
    RectTransform* bar = Node(world, &button->transform(), "Bar", {0.5f, 0}, {-step + step * static_cast<float>(i), y},
                              {width, h}, {0.5f, 0});
    AddImage(bar, SceneArt::Box(Color::White(), 0.2f));
  }
}

UI::SoundMusicSwitches SwitchIcons(engine::Image* sound, engine::Image* music) {
  return {sound, music, SceneArt::Icon("sound"), SceneArt::Icon("sound-off"), SceneArt::Icon("music"),
          SceneArt::Icon("music-off")};
}

RectTransform* Card(World& world, RectTransform* pivot, const std::string& title, float height) {
  // The cover takes hits over the whole pivot, so presses beside the card do not reach what lies
  // behind it.
  AddImage(pivot, SceneArt::Box(Color{0, 0, 0, 0.6f}), Color::White(), true);
  RectTransform* card = Node(world, &pivot->transform(), "Card", {0.5f, 0.5f}, {0, 0}, {860, height});
  AddImage(card, SceneArt::RoundedSquare(SceneArt::Panel, 0.08f, false), Color::White(), true);
  // The title's centre is 110 below the card's top edge and it is 120 high, so it fills the strip
  // from 50 to 170; content added to the card belongs below that.
  RectTransform* t = Node(world, &card->transform(), "Title", {0.5f, 1}, {0, -110}, {800, 120});
  AddText(t, title, 86, Color::White(), true);
  return card;
}

}  // namespace Vantile::Scene::UiBuild
