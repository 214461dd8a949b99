#pragma once
// Small builders for the user interface the scene is made of: rectangles, pictures, texts,
// buttons registered under their control names, icon buttons, panels with a fading pivot and the
// card look of the game's panels and dialogs. Each screen's set-up file uses them.
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/DrawList.h"
#include "game/EngineForward.h"
#include "game/scene/SceneArt.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
class World;
}  // namespace engine

namespace Vantile::UI {
struct SoundMusicSwitches;
}  // namespace Vantile::UI

namespace Vantile::Scene::UiBuild {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vec2;
using engine::World;

RectTransform* Node(World& world, Transform* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                    Vec2 pivot = {0.5f, 0.5f});
RectTransform* Stretch(World& world, Transform* parent, const std::string& name);
engine::Image* AddImage(RectTransform* rt, engine::SpritePtr sprite, Color color = Color::White(),
                        bool raycast = false);
engine::Text* AddText(RectTransform* rt, const std::string& text, float size, Color color = Color::White(),
                      bool bold = false, engine::TextAlign align = engine::TextAlign::MiddleCenter);
// A pressable control: a picture that takes hits, a button, and its name in the control registry.
engine::Button* AddButton(RectTransform* rt, const std::string& controlName, std::function<void()> onClick);
RectTransform* IconButton(World& world, Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos,
                          float size, const std::string& icon, const std::string& controlName,
                          std::function<void()> onClick, engine::Image** iconImage = nullptr,
                          Color plate = SceneArt::Panel);
// A wide pill button with a label (and an icon at its left when `icon` is given).
RectTransform* TextButton(World& world, Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                          const std::string& label, Color plate, const std::string& controlName,
                          std::function<void()> onClick, const std::string& icon = "");
// A full-screen panel: the component's object stays active (so lookups find it); its pivot is a
// child with a canvas group that the panel shows and hides. Returns the pivot's rectangle.
RectTransform* PanelPivot(World& world, Transform* parent, GameObject*& owner, const std::string& name,
                          engine::CanvasGroup*& group, bool startShown);
// The rankings glyph of an icon button in place of its icon: three bars `width` wide and `step`
// apart, standing `y` above the button's bottom, `base` high plus one or two bar widths.
void BarsGlyph(World& world, RectTransform* button, float width, float step, float base, float y);
// The sound and music switches' icons with the game's on and off pictures.
UI::SoundMusicSwitches SwitchIcons(engine::Image* sound, engine::Image* music);
// A dimmed cover with a card in the middle and a title: the look of the game's panels.
RectTransform* Card(World& world, RectTransform* pivot, const std::string& title, float height);

}  // namespace Vantile::Scene::UiBuild
