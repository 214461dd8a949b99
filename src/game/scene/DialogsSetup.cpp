#include "game/scene/DialogsSetup.h"

#include <functional>
#include <string>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "game/scene/ColorModeSetup.h"
#include "game/scene/SceneArt.h"
#include "game/scene/UiBuild.h"
#include "game/ui/DialogManager.h"
#include "game/ui/ModalDialog.h"
#include "game/ui/TimerModalDialog.h"

namespace Vantile::Scene {
namespace {

using namespace UiBuild;

constexpr Color Dim{0.02f, 0.03f, 0.08f, 0.66f};
constexpr Color CardEdge = SceneArt::Frame;
constexpr float CardCorner = 0.12f;
const Color YesColour = SceneArt::ButtonGreen;
const Color NoColour = engine::Color::Hex(0x33456F);

// Makes `rt` (which has its picture already) a button calling `click` on the dialog, registered
// under `control` when that is given.
template <class D>
void Press(RectTransform* rt, const std::string& control, D* dialog, void (D::*click)()) {
  engine::Ref<D> target(dialog);
  AddButton(rt, control, [target, click] {
    if (D* live = target.Get()) (live->*click)();
  });
}

// The root of a dialog: full screen, hidden (alpha 0, letting pointers through).
RectTransform* DialogRoot(World& world, Transform* parent, const std::string& name, engine::CanvasGroup*& group) {
  RectTransform* root = Stretch(world, parent, name);
  group = root->gameObject().AddComponent<engine::CanvasGroup>();
  group->alpha = 0;
  group->blocksRaycasts = false;
  return root;
}

// The card in the middle: a rounded plate with a thin frame; it takes hits so that a tap on the
// card is not a tap beside the dialog.
RectTransform* DialogCard(World& world, RectTransform* root, float height) {
  RectTransform* card = Node(world, &root->transform(), "Dialog", {0.5f, 0.5f}, {0, 0},
                             {UI::ModalDialog::DefaultWidth, height});
  AddImage(card, SceneArt::RoundedSquare(SceneArt::Panel, CardCorner, false), Color::White(), true);
  RectTransform* edge = Stretch(world, &card->transform(), "Frame");
  AddImage(edge, SceneArt::Ring(CardEdge, 0.012f, CardCorner));
  return card;
}

RectTransform* Message(World& world, RectTransform* card, float top, float height, float fontSize,
                       engine::Text*& text) {
  RectTransform* rt = Node(world, &card->transform(), "Message", {0.5f, 1}, {0, -top - height / 2},
                           {UI::ModalDialog::DefaultWidth - 40, height});
  text = AddText(rt, "", fontSize);
  return rt;
}

// A wide pill button with its label.
RectTransform* PillButton(World& world, RectTransform* card, const std::string& name, float x, Color colour,
                          engine::Text*& label) {
  RectTransform* rt = Node(world, &card->transform(), name, {0.5f, 0}, {x, 44}, {146, 54});
  AddImage(rt, SceneArt::RoundedSquare(colour, 0.5f, true), Color::White(), true);
  label = AddText(Node(world, &rt->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {136, 44}), "", 24, Color::White(), true);
  return rt;
}

}  // namespace

World::Builder DialogsSetup::ConfirmationDialogBuilder() {
  return [](World& world, Transform* parent) -> GameObject* {
    engine::CanvasGroup* group = nullptr;
    RectTransform* root = DialogRoot(world, parent, "ModalDialog", group);
    auto* dialog = root->gameObject().AddComponent<UI::ModalDialog>();
    // A tap anywhere beside the card dismisses the dialog; the band above the card is the named
    // control, since the card covers the middle of the screen.
    RectTransform* background = Stretch(world, &root->transform(), "Background");
    AddImage(background, SceneArt::Box(Dim), Color::White(), true);
    Press(background, "", dialog, &UI::ModalDialog::BackgroundClick);
    RectTransform* above = Node(world, &background->transform(), "TapBeside", {0.5f, 1}, {0, -80}, {CanvasWidth, 160});
    AddImage(above, SceneArt::Box(Color::Clear()), Color::White(), true);
    Press(above, "dialog-background", dialog, &UI::ModalDialog::BackgroundClick);

    RectTransform* card = DialogCard(world, root, 236);
    engine::Text* message = nullptr;
    Message(world, card, 22, 120, 21, message);
    engine::Text* textA = nullptr;
    engine::Text* textB = nullptr;
    RectTransform* buttonB = PillButton(world, card, "ButtonB", -84, NoColour, textB);
    Press(buttonB, "no", dialog, &UI::ModalDialog::ButtonBClick);
    RectTransform* buttonA = PillButton(world, card, "ButtonA", 84, YesColour, textA);
    Press(buttonA, "yes", dialog, &UI::ModalDialog::ButtonAClick);
    buttonB->gameObject().SetActive(false);

    dialog->Configure({card, group, message, textA, textB, &buttonB->gameObject()});
    ColorModeSetup::AddLooks(root->gameObject());
    // Pooled confirmation dialogs are inactive.
    root->gameObject().SetActive(false);
    return &root->gameObject();
  };
}

World::Builder DialogsSetup::TimerDialogBuilder() {
  return [](World& world, Transform* parent) -> GameObject* {
    engine::CanvasGroup* group = nullptr;
    RectTransform* root = DialogRoot(world, parent, "TimerModalDialog", group);
    auto* dialog = root->gameObject().AddComponent<UI::TimerModalDialog>();
    // The cover only keeps taps from the game below: the countdown closes by its button alone.
    AddImage(Stretch(world, &root->transform(), "Background"), SceneArt::Box(Dim), Color::White(), true);

    RectTransform* card = DialogCard(world, root, 220);
    RectTransform* icon = Node(world, &card->transform(), "Icon", {0.5f, 1}, {0, -52}, {58, 58});
    AddImage(icon, SceneArt::Icon("rotate", SceneArt::Accent));
    engine::Text* message = nullptr;
    Message(world, card, 92, 104, 19, message);
    RectTransform* close = Node(world, &card->transform(), "CloseButton", {1, 1}, {-30, -30}, {44, 44});
    AddImage(close, SceneArt::RoundedSquare(SceneArt::EmptyCell, 0.5f, false), Color::White(), true);
    AddImage(Node(world, &close->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {26, 26}), SceneArt::Icon("close"));
    Press(close, "timer-close", dialog, &UI::TimerModalDialog::CloseClick);

    UI::ModalDialog::Config config;
    config.dialog = card;
    config.canvasGroup = group;
    config.message = message;
    dialog->Configure(config);
    ColorModeSetup::AddLooks(root->gameObject());
    return &root->gameObject();
  };
}

void DialogsSetup::Build(World& world) {
  GameObject* canvasObject = world.CreateGameObject("DialogCanvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->sortingOrder = DialogCanvasOrder;
  canvas->referenceResolution = {CanvasWidth, CanvasHeight};
  canvas->screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;  // the reference fits any screen
  canvasObject->AddComponent<RectTransform>();
  RectTransform* managerRect = Stretch(world, &canvasObject->transform(), "DialogManager");
  auto* manager = managerRect->gameObject().AddComponent<UI::DialogManager>();
  manager->Configure({ConfirmationDialogBuilder(), TimerDialogBuilder()});
}

}  // namespace Vantile::Scene
