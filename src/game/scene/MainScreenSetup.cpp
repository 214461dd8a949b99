// The main screen: the title, the coloured chips under it, the two mode buttons, the row of sound,
// music, rate and rankings buttons, and the reminder test toast; then the loading cover and the
// loading spinner over everything.
#include <functional>
#include <string>
#include <utility>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "game/scene/SceneArt.h"
#include "game/scene/SceneParts.h"
#include "game/scene/UiBuild.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/LoadingSpinner.h"
#include "game/ui/MainScreen.h"
#include "game/ui/MainScreenController.h"

namespace Vantile::Scene {

using namespace UiBuild;
using Texts = Localization::LocalizedTextFacade;

namespace {

// The click handlers below look the screen up at each press instead of capturing it, and they skip
// the click when this returns null.
UI::MainScreen* Main() { return UI::MainScreen::Instance(); }

// Makes the title, which is a button too, and the chips under it. Only the title's text is
// returned, for the screen's config; nothing keeps hold of the chips.
engine::Text* Title(World& world, Transform* m) {
  RectTransform* title = Node(world, m, "Title", {0.5f, 1}, {0, -430}, {1000, 220});
  engine::Text* text = AddText(title, Texts::GameTitle(), 190, Color::White(), true);
  AddButton(title, "title", [] {
    if (auto* s = Main()) s->TitleClick();
  });
  // The loop reads the first five colours by index, so the palette must have at least that many.
  const auto colours = SceneArt::BlockColours();
  for (int i = 0; i < 5; ++i) {
    // Centres run from -200 to 200 in steps of 100, which keeps the row centred with 20 units
    // between chips. Even places are squares and odd ones hexagons, so the row begins and ends
    // with a square.
    RectTransform* chip = Node(world, m, "Chip", {0.5f, 1}, {-200.0f + 100.0f * static_cast<float>(i), -600}, {80, 80});
    AddImage(chip, i % 2 == 0 ? SceneArt::RoundedSquare(colours[static_cast<size_t>(i)], 0.18f, true)
                              : SceneArt::Hexagon(colours[static_cast<size_t>(i)], true, 0.8f, 0.92f));
  }
  return text;
}

// A mode button: its plate, its caption and a small glyph of the board's cells at its left.
void ModeButton(World& world, Transform* m, const std::string& name, const std::string& caption, float y, Color colour,
                std::function<void()> click, bool hexGlyph) {
  RectTransform* b = Node(world, m, name, {0.5f, 0.5f}, {0, y}, {720, 190});
  AddImage(b, SceneArt::RoundedSquare(colour, 0.35f, true), Color::White(), true);
  // The control's name is chosen from the node's name: anything but "BlocksButton" registers as
  // "hex", so renaming the blocks button or adding a third mode needs a change here.
  AddButton(b, name == "BlocksButton" ? "blocks" : "hex", std::move(click));
  // The caption sits 40 units right of the middle to make room for the glyph: its box starts at 40
  // - 250 = -210, just where the blocks glyph's right column ends (-228 + 18).
  RectTransform* t = Node(world, &b->transform(), "Text", {0.5f, 0.5f}, {40, 0}, {500, 150});
  AddText(t, caption, 92, Color::White(), true);
  for (int k = 0; k < (hexGlyph ? 3 : 4); ++k) {
    // Blocks make a 2 x 2 square with columns at -268 and -228. Hex makes a triangle: two cells at
    // -250 and -214, then the third at -250 + 18 = -232, midway between them and one row up.
    const float gx = hexGlyph ? -250.0f + 36.0f * static_cast<float>(k % 2) + (k == 2 ? 18.0f : 0.0f)
                              : -268.0f + 40.0f * static_cast<float>(k % 2);
    const float gy = hexGlyph ? (k < 2 ? -18.0f : 14.0f) : (k < 2 ? -20.0f : 20.0f);
    RectTransform* glyph = Node(world, &b->transform(), "Glyph", {0.5f, 0.5f}, {gx, gy}, {36, 36});
    AddImage(glyph, hexGlyph ? SceneArt::Hexagon(Color{1, 1, 1, 0.9f}, false) : SceneArt::RoundedSquare(Color{1, 1, 1, 0.9f}, 0.2f, false));
  }
}

// The row of round buttons at the bottom; returns the switches' icons.
UI::SoundMusicSwitches BottomButtons(World& world, Transform* m) {
  // IconButton writes the icons through these pointers, so SwitchIcons may be called only after
  // both buttons are made.
  engine::Image* soundIcon = nullptr;
  engine::Image* musicIcon = nullptr;
  // The four buttons stand 220 apart, from -330 to 330; at 140 wide they leave gaps of 80.
  IconButton(world, m, "SoundButton", {0.5f, 0}, {-330, 260}, 140, "sound", "sound", [] {
    if (auto* s = Main()) s->SoundClick();
  }, &soundIcon);
  IconButton(world, m, "MusicButton", {0.5f, 0}, {-110, 260}, 140, "music", "music", [] {
    if (auto* s = Main()) s->MusicClick();
  }, &musicIcon);
  IconButton(world, m, "RateButton", {0.5f, 0}, {110, 260}, 140, "star", "rate", [] {
    if (auto* s = Main()) s->RateUSClick();
  });
  // The button is kept because its star glyph is replaced by bars, as on the header's leaderboard
  // button.
  RectTransform* rankings = IconButton(world, m, "RankingsButton", {0.5f, 0}, {330, 260}, 140, "star", "rankings", [] {
    if (auto* s = Main()) s->RankingsClick();
  });
  BarsGlyph(world, rankings, 22, 28, 30, 36);
  return SwitchIcons(soundIcon, musicIcon);
}

// Hangs from the top edge, just above it while hidden.
engine::CanvasGroup* NotificationToast(World& world, Transform* m) {
  // The pivot is the toast's top edge and the offset equals its height, so its bottom just touches
  // the screen's top edge; at y = 0 it would hang fully in view. Change the height and the offset
  // together.
  RectTransform* toast = Node(world, m, "NotificationToast", {0.5f, 1}, {0, 110}, {800, 110}, {0.5f, 1});
  AddImage(toast, SceneArt::RoundedSquare(SceneArt::Panel, 0.4f, false));
  RectTransform* toastText = Node(world, &toast->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {760, 90});
  AddText(toastText, Texts::NotificationTestToast(), 40, Color::White());
  auto* toastGroup = toast->gameObject().AddComponent<engine::CanvasGroup>();
  // While hidden it is transparent and also lets taps through.
  toastGroup->alpha = 0;
  toastGroup->blocksRaycasts = false;
  return toastGroup;
}

}  // namespace

// The screen component is made first, but its config is gathered while the parts are built and
// handed over once, when the background, title and toast are all set. The switches go in by a call
// of their own.
void SceneSetup::BuildMainScreen(World& world, Transform* ui) {
  GameObject* owner = nullptr;
  engine::CanvasGroup* group = nullptr;
  RectTransform* pivot = PanelPivot(world, ui, owner, "MainScreen", group, true);
  auto* main = owner->AddComponent<UI::MainScreen>();
  main->ConfigurePanel({group});
  UI::MainScreen::Config config;
  // A white box tinted with the background colour; it takes hits, so a tap between the buttons
  // stops here.
  config.background = AddImage(pivot, SceneArt::Box(Color::White()), SceneArt::Background, true);
  Transform* m = &pivot->transform();
  config.gameTitle = Title(world, m);
  ModeButton(world, m, "BlocksButton", Texts::BlocksButton(), 60, SceneArt::ButtonBlue, [] {
    if (auto* s = Main()) s->BlocksClick();
  }, false);
  ModeButton(world, m, "HexButton", Texts::HexButton(), -180, SceneArt::ButtonViolet, [] {
    if (auto* s = Main()) s->HexClick();
  }, true);
  main->ConfigureSwitches(BottomButtons(world, m));
  config.notificationToast = NotificationToast(world, m);
  main->Configure(config);
  owner->AddComponent<Controllers::MainScreenController>();
}

// The loading cover and the spinner, on top of everything.
void SceneSetup::BuildLoading(World& world, Transform* ui) {
  // The cover and the spinner are separate: the cover is a panel with its own group, while the
  // spinner hangs directly under the ui root and shares nothing with it.
  GameObject* owner = nullptr;
  engine::CanvasGroup* group = nullptr;
  RectTransform* pivot = PanelPivot(world, ui, owner, "LoadingPanel", group, false);
  AddImage(pivot, SceneArt::Box(Color::White()), SceneArt::Background, true);
  owner->AddComponent<UI::LoadingPanel>()->ConfigurePanel({group});
  RectTransform* root = Stretch(world, ui, "LoadingSpinner");
  // The component sits on the root and not on the overlay, so hiding the overlay does not
  // deactivate the object the spinner runs on.
  auto* spinner = root->gameObject().AddComponent<Util::LoadingSpinner>();
  RectTransform* overlay = Stretch(world, &root->transform(), "Loading");
  AddImage(overlay, SceneArt::Box(Color{0, 0, 0, 0.45f}), Color::White(), true);
  // A child of the overlay, so it appears and disappears with the dimming, yet a node of its own,
  // so the wheel can turn without the dimming turning too.
  RectTransform* wheel = Node(world, &overlay->transform(), "Spinner", {0.5f, 0.5f}, {0, -420}, {150, 150});
  AddImage(wheel, SceneArt::Icon("rotate", SceneArt::Accent));
  // Starts hidden; otherwise the overlay would dim the screen and take its taps from the start.
  overlay->gameObject().SetActive(false);
  spinner->loading = &overlay->gameObject();
  spinner->spinner = wheel;
  spinner->spinSpeed = 300;
}

}  // namespace Vantile::Scene
