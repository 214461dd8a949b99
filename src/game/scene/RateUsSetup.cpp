// The rating prompt: five stars, a line asking for a rating, and the three answers.
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "game/scene/SceneArt.h"
#include "game/scene/SceneSetup.h"
#include "game/scene/UiBuild.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/ui/RateUsController.h"
#include "game/ui/RateUsPanel.h"

namespace Vantile::Scene {

using namespace UiBuild;

namespace {

const Color kGreen = Color::Hex(0x2FBF71);
// Shared by the two answers that put the rating off or refuse it, leaving green to the one that
// accepts.
const Color kQuiet = Color::Hex(0x2C3F6E);
constexpr int kStars = 5;
constexpr float kTitleFont = 68;

// The text is fetched as a plain string when the panel is built, so the widgets hold a copy and
// not a link to the table.
std::string Ui(std::string_view key) { return Localization::LocalizedTextFacade::GetTextFromTable("UI", key); }

// Null when no panel exists, which is why each answer's handler checks the result before calling
// it.
UI::RateUsPanel* Rating() { return UI::RateUsPanel::Instance(); }

}  // namespace

void SceneSetup::BuildRateUsPanel(World& world, Transform* ui) {
  GameObject* owner = nullptr;
  engine::CanvasGroup* group = nullptr;
  // Sets owner and group as well as returning the pivot, so it must run before either of them is
  // used.
  RectTransform* pivot = PanelPivot(world, ui, owner, "RateUsPanel", group, false);
  RectTransform* card = Card(world, pivot, Ui("RateUs_Title"), 1000);
  Transform* c = &card->transform();
  // A question rather than a word: a smaller title keeps it on one line.
  if (Transform* title = c->Find("Title"))
    if (auto* text = title->gameObject().GetComponent<engine::Text>()) text->fontSize = kTitleFont;
  for (int i = 0; i < kStars; ++i) {
    // Five stars 130 apart stand at -260, -130, 0, 130 and 260, centred on the card with gaps of
    // 20. The start is fixed for five: another count needs a first offset of minus 65 times one
    // less than the count.
    RectTransform* star = Node(world, c, "Star", {0.5f, 1}, {-260.0f + 130.0f * static_cast<float>(i), -270}, {110, 110});
    AddImage(star, SceneArt::Icon("star", SceneArt::Accent));
  }
  AddText(Node(world, c, "Message", {0.5f, 1}, {0, -450}, {740, 180}), Ui("RateUs_Message"), 44, SceneArt::TextDim);
  TextButton(world, c, "RateButton", {0.5f, 0}, {0, 300}, {620, 150}, Ui("RateUs_Button_Rate"), kGreen, "rate-now", [] {
    if (auto* p = Rating()) p->RateClick();
  }, "star");
  // This button and the next share a row: 320 wide with centres 350 apart, they leave a gap of 30
  // round the card's middle.
  TextButton(world, c, "LaterButton", {0.5f, 0}, {-175, 120}, {320, 110}, Ui("RateUs_Button_Later"), kQuiet,
             "rate-later", [] {
               if (auto* p = Rating()) p->LaterClick();
             });
  TextButton(world, c, "NoButton", {0.5f, 0}, {175, 120}, {320, 110}, Ui("RateUs_Button_No"), kQuiet, "rate-no", [] {
    if (auto* p = Rating()) p->NoClick();
  });
  // The panel is added after the buttons that call it, which works because their handlers look it
  // up only when clicked.
  auto* panel = owner->AddComponent<UI::RateUsPanel>();
  panel->ConfigurePanel({group});
  owner->AddComponent<Controllers::RateUsController>();
}

}  // namespace Vantile::Scene
