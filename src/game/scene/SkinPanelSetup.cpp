// The skin panel: a card with one button per skin (a small board of the skin's blocks), the ad
// marker on each, the highlight, the loading icon and the close button, with its controller.
#include "game/scene/SceneSetup.h"

#include <string>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "game/scene/SceneArt.h"
#include "game/scene/SkinArt.h"
#include "game/scene/UiBuild.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/ui/LoadingIcon.h"
#include "game/ui/SkinSelectionController.h"
#include "game/ui/SkinSelectionPanel.h"
#include "game/ui/SkinSelectionView.h"

namespace Vantile::Scene {

using namespace UiBuild;

namespace {

constexpr int kColumns = 3;
constexpr Vec2 kButtonSize{236, 250};
// The steps leave gaps between buttons: 262 - 236 = 26 across and 290 - 250 = 40 down. The
// highlight reaches 14 units past its button on each side, so a larger button or highlight needs
// these steps checked again.
constexpr float kColumnStep = 262;
constexpr float kRowStep = 290;
constexpr float kTopRowY = 170;

// Click handlers look the panel up when they run, because the buttons are built before the panel
// component is added. The result can be null, so callers test it.
UI::SkinSelectionPanel* Panel() { return UI::SkinSelectionPanel::Instance(); }

// The preview: the skin's empty board with a square piece of four colours and a hex block of the
// fifth, so both boards of the skin show.
void Preview(World& world, RectTransform* button, int skin) {
  const auto square = SkinArt::SquareTheme(skin);
  const auto hex = SkinArt::HexTheme(skin);
  for (int i = 0; i < 4; ++i) {
    // Fills a two by two square row by row: i = 0 to 3 gives (-52, 44), (20, 44), (-52, -28), (20,
    // -28). The 72 step leaves 6 units between 66-unit cells.
    const float x = -52.0f + 72.0f * static_cast<float>(i % 2), y = 44.0f - 72.0f * static_cast<float>(i / 2);
    RectTransform* cell = Node(world, &button->transform(), "Block", {0.5f, 0.5f}, {x, y}, {66, 66});
    // Theme index 0 is the empty cell, so i + 1 picks block colours 1 to 4; the fifth goes to the
    // hex block below.
    AddImage(cell, square[static_cast<size_t>(i + 1)]);
  }
  RectTransform* hexCell = Node(world, &button->transform(), "Hex", {0.5f, 0.5f}, {70, -64}, {58, 67});
  AddImage(hexCell, hex[5]);
  RectTransform* bomb = Node(world, &button->transform(), "Bomb", {0.5f, 0.5f}, {70, 44}, {54, 54});
  AddImage(bomb, square[6]);
}

}  // namespace

void SceneSetup::BuildSkinPanel(World& world, Transform* ui) {
  GameObject* owner = nullptr;
  engine::CanvasGroup* group = nullptr;
  // PanelPivot has to set both owner and group, which start null: owner is dereferenced below and
  // group goes to ConfigurePanel.
  RectTransform* pivot = PanelPivot(world, ui, owner, "SkinSelectionPanel", group, false);
  RectTransform* card = Card(world, pivot, Localization::LocalizedTextFacade::SkinsTitle(), 1100);
  Transform* c = &card->transform();
  IconButton(world, c, "CloseButton", {1, 1}, {-90, -90}, 110, "close", "skins-close", [] {
    if (auto* p = Panel()) p->CloseClick();
  }, nullptr, SceneArt::EmptyCell);

  RectTransform* highlight = nullptr;
  for (int skin = 0; skin < SkinArt::Count; ++skin) {
    // Skin 4, for example, has column 4 % 3 - 1 = 0 and row 4 / 3 = 1, so it sits at (0, -120).
    const Vec2 pos{kColumnStep * static_cast<float>(skin % kColumns - 1), kTopRowY - kRowStep * static_cast<float>(skin / kColumns)};
    RectTransform* button = Node(world, c, "Skin" + std::to_string(skin), {0.5f, 0.5f}, pos, kButtonSize);
    engine::Image* image = AddImage(button, SceneArt::RoundedSquare(SkinArt::EmptyCellColour(skin), 0.12f, false),
                                    Color::White(), true);
    // The number is captured by value, so each button keeps its own skin after the loop moves on.
    AddButton(button, "skin " + std::to_string(skin), [skin] {
      if (auto* p = Panel()) p->SkinClick(skin);
    });
    Preview(world, button, skin);
    RectTransform* ad = Node(world, &button->transform(), "AdIcon", {1, 0}, {-26, 26}, {78, 78});
    AddImage(ad, SceneArt::Circle(SceneArt::Accent, 1, true));
    AddImage(Node(world, &ad->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {54, 54}), SceneArt::Icon("ad", SceneArt::Panel));
    auto* view = button->gameObject().AddComponent<UI::SkinSelectionView>();
    view->Configure({image, &ad->gameObject()});
    view->SetLocked(skin != 0);
    // One highlight serves the whole panel. It is made under skin 0's button, the one skin that
    // starts unlocked, and handed to the panel below.
    if (skin == 0) {
      highlight = Node(world, &button->transform(), "Highlight", {0.5f, 0.5f}, {0, 0}, {kButtonSize.x + 28, kButtonSize.y + 28});
      AddImage(highlight, SceneArt::Ring(SceneArt::Accent, 0.05f, 0.14f));
    }
  }
  RectTransform* loading = Node(world, c, "UnlockLoadingIcon", {0.5f, 0.5f}, {0, 0}, {120, 120});
  AddImage(loading, SceneArt::Icon("rotate", SceneArt::Accent));
  auto* spinner = loading->gameObject().AddComponent<UI::LoadingIcon>();
  spinner->RotationSpeed = -300;
  loading->gameObject().SetActive(false);

  auto* panel = owner->AddComponent<UI::SkinSelectionPanel>();
  panel->ConfigurePanel({group});
  // Comes after the loop because the highlight and spinner must exist by now.
  panel->Configure({highlight, spinner});
  owner->AddComponent<Controllers::SkinSelectionController>();
}

}  // namespace Vantile::Scene
