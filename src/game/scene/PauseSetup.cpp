// The pause panel: continue and close, go home and restart (each after a confirmation), the colour
// mode, sound and music; and the screen's fade cover that going home draws over everything.
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "game/scene/SceneArt.h"
#include "game/scene/SceneSetup.h"
#include "game/scene/UiBuild.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/ui/FadeOutIn.h"
#include "game/ui/PauseController.h"
#include "game/ui/PausePanel.h"

namespace Vantile::Scene {

using namespace UiBuild;
using Texts = Localization::LocalizedTextFacade;

namespace {

// Over the dialogs too: the cover hides the whole screen while the scene is reloaded.
constexpr int kFadeCanvasOrder = 100;

// The click handlers look the panel up at the moment of the click instead of capturing a pointer
// while the scene is being built. The result can be null, so each handler tests it and a click
// without a panel does nothing.
UI::PausePanel* Pause() { return UI::PausePanel::Instance(); }

}  // namespace

void SceneSetup::BuildPausePanel(World& world, Transform* ui) {
  GameObject* owner = nullptr;
  engine::CanvasGroup* group = nullptr;
  // PanelPivot fills in owner and group, which are null until it returns; everything below that
  // uses them depends on this call coming first.
  RectTransform* pivot = PanelPivot(world, ui, owner, "PausePanel", group, false);
  RectTransform* card = Card(world, pivot, Texts::PauseTitle(), 1120);
  auto* panel = owner->AddComponent<UI::PausePanel>();
  panel->ConfigurePanel({group});
  owner->AddComponent<Controllers::PauseController>();
  Transform* c = &card->transform();
  // The anchor is the card's upper right corner, and the negative offsets bring the button 90
  // units in and 90 down from it.
  IconButton(world, c, "CloseButton", {1, 1}, {-90, -90}, 110, "close", "close", [] {
    if (auto* p = Pause()) p->CloseClick();
  });
  RectTransform* resume = Node(world, c, "ContinueButton", {0.5f, 0.5f}, {0, 150}, {620, 170});
  AddImage(resume, SceneArt::RoundedSquare(SceneArt::ButtonBlue, 0.35f, true), Color::White(), true);
  AddButton(resume, "continue", [] {
    if (auto* p = Pause()) p->ContinueClick();
  });
  AddText(Node(world, &resume->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {560, 130}), Texts::PauseContinue(), 80, Color::White(),
          true);
  RectTransform* restart = TextButton(world, c, "RestartButton", {0.5f, 0.5f}, {0, -40}, {620, 120}, Texts::PauseRestartGame(),
                                      SceneArt::EmptyCell, "restart", [] {
                                        if (auto* p = Pause()) p->RestartClick();
                                      }, "replay");
  // The caption is found by its child name, "Text", so that name must stay the same as the one
  // TextButton gives it. If no such child exists, the panel is configured with a null label
  // instead of the lookup being dereferenced.
  Transform* label = restart->transform().Find("Text");
  panel->Configure({restart->gameObject().GetComponent<engine::Button>(),
                    label != nullptr ? label->gameObject().GetComponent<engine::Text>() : nullptr});
  // These two are filled by the sound and music IconButton calls below through the addresses
  // passed to them. The home and colour mode buttons pass null there because nothing needs their
  // pictures afterwards.
  engine::Image* soundIcon = nullptr;
  engine::Image* musicIcon = nullptr;
  // The four round buttons form one row centred on the card: offsets -255, -85, 85 and 255 are 170
  // apart, and a size of 150 leaves gaps of 20. A fifth button would need all the offsets worked
  // out again.
  IconButton(world, c, "HomeButton", {0.5f, 0}, {-255, 190}, 150, "home", "home", [] {
    if (auto* p = Pause()) p->HomeMenuClick();
  }, nullptr, SceneArt::EmptyCell);
  IconButton(world, c, "SoundButton", {0.5f, 0}, {-85, 190}, 150, "sound", "sound", [] {
    if (auto* p = Pause()) p->SoundClick();
  }, &soundIcon, SceneArt::EmptyCell);
  IconButton(world, c, "MusicButton", {0.5f, 0}, {85, 190}, 150, "music", "music", [] {
    if (auto* p = Pause()) p->MusicClick();
  }, &musicIcon, SceneArt::EmptyCell);
  IconButton(world, c, "ColourModeButton", {0.5f, 0}, {255, 190}, 150, "colour-mode", "colour-mode", [] {
    if (auto* p = Pause()) p->BrightnessClick();
  }, nullptr, SceneArt::EmptyCell);
  // This must come after both switch buttons are made, because before that the icon pointers are
  // still null.
  panel->ConfigureSwitches(SwitchIcons(soundIcon, musicIcon));
}

void SceneSetup::BuildScreenFade(World& world) {
  GameObject* object = world.CreateGameObject("ScreenFade");
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kFadeCanvasOrder;
  object->AddComponent<RectTransform>();
  RectTransform* cover = Stretch(world, &object->transform(), "Cover");
  // The picture itself is fully opaque black, so the strength of the cover is governed by the
  // alpha of the group added below, which is what FadeOutIn is given.
  AddImage(cover, SceneArt::Box(Color{0, 0, 0, 1}));
  auto* coverGroup = cover->gameObject().AddComponent<engine::CanvasGroup>();
  // The cover is stretched over the whole canvas and stays in the scene between fades. Letting
  // pointers through keeps it from swallowing presses meant for the controls beneath it.
  coverGroup->blocksRaycasts = false;
  coverGroup->interactable = false;
  auto* fade = object->AddComponent<FadeOutIn>();
  fade->group = coverGroup;
}

}  // namespace Vantile::Scene
