// Rotation mode's controls: the toggle between board and tray (with its blinking ring and the hand
// that taps it) and a rotate button over each slot.
#include <optional>
#include <string>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "game/board/LayoutManager.h"
#include "game/input/PointerClickAnimation.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/scene/ControlRegistry.h"
#include "game/scene/SceneArt.h"
#include "game/scene/SceneParts.h"
#include "game/scene/ScreenAnchor.h"
#include "game/scene/UiBuild.h"
#include "game/ui/UIFlash.h"

namespace Vantile::Scene {

using namespace UiBuild;

namespace {

// The ring that blinks round the toggle while it is shown, to draw the eye to it.
GameObject* ToggleHighlight(World& world, RectTransform* toggleRect) {
  RectTransform* highlight = Node(world, &toggleRect->transform(), "Highlight", {0.5f, 0.5f}, {0, 0}, {400, 112});
  AddImage(highlight, SceneArt::Ring(SceneArt::Accent, 0.12f, 0.5f));
  auto* flash = highlight->gameObject().AddComponent<UIFlash>();
  flash->group = highlight->gameObject().AddComponent<engine::CanvasGroup>();
  flash->flashRate = 0.35f;
  highlight->gameObject().SetActive(false);
  return &highlight->gameObject();
}

// The hand comes up from below the switch and taps it.
GameObject* ToggleClickHand(World& world, RectTransform* toggleRect) {
  RectTransform* hand = Node(world, &toggleRect->transform(), "ClickHand", {0.5f, 0}, {60, -40}, {90, 90});
  auto* tap = hand->gameObject().AddComponent<PointerClickAnimation>();
  tap->image = AddImage(hand, SceneArt::Icon("hand"));
  tap->animationStart = Node(world, &toggleRect->transform(), "ClickHandStart", {0.5f, 0}, {150, -120}, {1, 1});
  tap->animationTarget = Node(world, &toggleRect->transform(), "ClickHandTarget", {0.5f, 0}, {40, -10}, {1, 1});
  hand->gameObject().SetActive(false);
  return &hand->gameObject();
}

}  // namespace

void SceneSetup::BuildRotationToggle(World& world, Parts& parts) {
  RectTransform* toggleCanvas = Node(world, parts.hud, "RotationToggleCanvas", {0.5f, 0}, {0, StatusRowY}, {1080, 100});
  // Wide enough for the longer of its two labels on one line, clear of the level text.
  RectTransform* toggleRect = Node(world, &toggleCanvas->transform(), "RotationToggle", {0, 0.5f}, {215, 0}, {370, 84});
  AddImage(toggleRect, SceneArt::RoundedSquare(SceneArt::Panel, 0.5f, false), Color::White(), true);
  auto* toggle = toggleRect->gameObject().AddComponent<engine::Toggle>();
  RectTransform* knob = Node(world, &toggleRect->transform(), "On", {0, 0.5f}, {42, 0}, {64, 64});
  engine::Image* knobImage = AddImage(knob, SceneArt::Circle(SceneArt::Accent));
  RectTransform* knobIcon = Node(world, &toggleRect->transform(), "Icon", {0, 0.5f}, {42, 0}, {44, 44});
  AddImage(knobIcon, SceneArt::Icon("rotate"));
  RectTransform* labelRect = Node(world, &toggleRect->transform(), "Label", {0, 0.5f}, {222, 0}, {276, 60});
  engine::Text* label = AddText(labelRect, "", 32, Color::White(), true);
  label->wrap = false;
  toggle->graphic = knobImage;
  toggle->SetIsOnWithoutNotify(false);
  ControlRegistry::Register("rotation-toggle", toggleRect);
  ShapeManagerScript* tray = parts.tray;
  tray->rotationToggleCanvas = &toggleCanvas->gameObject();
  tray->rotationToggle = toggle;
  tray->rotationToggleLabel = label;
  tray->rotationHighlight = ToggleHighlight(world, toggleRect);
  tray->rotationClickAnimation = ToggleClickHand(world, toggleRect);
}

void SceneSetup::BuildRotateButtons(World& world, Parts& parts) {
  ShapeManagerScript* tray = parts.tray;
  for (int i = 0; i < 3; ++i) {
    RectTransform* rotate = IconButton(world, &parts.gameplay->transform(), "RotateButton" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, 84, "rotate",
                                       "rotate " + std::to_string(i), [i] {
                                         if (auto* t = ShapeManagerScript::Instance()) t->OnRotationButtonClick(i);
                                       }, nullptr, Color::Hex(0x2C3F6E));
    auto* follow = rotate->gameObject().AddComponent<ScreenAnchor>();
    // Over its slot, in the band between the board and the tray.
    follow->target = tray->shapePositions[static_cast<size_t>(i)];
    follow->worldY = [] {
      const Managers::LayoutManager* l = Managers::LayoutManager::Instance();
      return l != nullptr ? std::optional<float>(l->ButtonsBandCentreY()) : std::nullopt;
    };
    follow->edgeMargin = 16;
    tray->rotationIconCanvases[static_cast<size_t>(i)] = &rotate->gameObject();
  }
}

}  // namespace Vantile::Scene
