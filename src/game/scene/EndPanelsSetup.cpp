// The panels at a game's end: the revive offer with its countdown, and the final score.
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "game/pieces/TextTimer.h"
#include "game/scene/SceneArt.h"
#include "game/scene/SceneSetup.h"
#include "game/scene/UiBuild.h"
#include "game/services/LocaleVariablesFacade.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/ui/NoMoreMovesController.h"
#include "game/ui/NoMoreMovesPanel.h"
#include "game/ui/ScoreController.h"
#include "game/ui/ScorePanel.h"

namespace Vantile::Scene {

using namespace UiBuild;
using Texts = Localization::LocalizedTextFacade;

namespace {

// The length of the revive countdown in seconds; BuildNoMoreMovesPanel hands it to the timer as
// its duration.
constexpr int kOfferSeconds = 5;
const Color kGreen = SceneArt::ButtonGreen;
// The plate for the secondary choices: declining the revive, going home and rating, so that the
// green button stands out.
const Color kQuiet = Color::Hex(0x2C3F6E);

// The revive offer with its countdown.
void BuildNoMoreMovesPanel(World& world, Transform* ui) {
  // PanelPivot fills in both the owner and the group, so it has to run before anything below uses
  // them.
  GameObject* owner = nullptr;
  engine::CanvasGroup* group = nullptr;
  RectTransform* pivot = PanelPivot(world, ui, owner, "NoMoreMovesPanel", group, false);
  RectTransform* card = Card(world, pivot, Texts::ReviveTitle(), 1040);
  Transform* c = &card->transform();
  AddText(Node(world, c, "Offer", {0.5f, 1}, {0, -230}, {760, 120}), Texts::ReviveOffer(), 46,
          SceneArt::TextDim);
  // The countdown: a draining ring around the seconds left.
  RectTransform* dial = Node(world, c, "Timer", {0.5f, 0.5f}, {0, 40}, {260, 260});
  // The disc stays whole behind the ring; the ring gets a node of its own because the timer drains
  // that image alone.
  AddImage(dial, SceneArt::Circle(SceneArt::EmptyCell));
  RectTransform* ring = Node(world, &dial->transform(), "Fill", {0.5f, 0.5f}, {0, 0}, {260, 260});
  engine::Image* fill = AddImage(ring, SceneArt::Ring(SceneArt::Accent, 0.08f, 0.5f));
  RectTransform* digits = Node(world, &dial->transform(), "Seconds", {0.5f, 0.5f}, {0, 0}, {220, 200});
  // The timer sits on the dial and is wired by hand: it needs the digits' text, the ring's image
  // and the duration. The text starts empty.
  auto* timer = dial->gameObject().AddComponent<TextTimer>();
  timer->_text = AddText(digits, "", 130, Color::White(), true);
  timer->_fillImage = fill;
  timer->_duration = kOfferSeconds;
  // The panel component is added only further down, so the handler cannot hold it. It asks for the
  // instance at the press and does nothing when there is none. Measured from the card's bottom,
  // this button covers 175 to 325 and the one below it 50 to 150, which leaves 25 units between
  // them.
  TextButton(world, c, "YesButton", {0.5f, 0}, {0, 250}, {620, 150}, Texts::ReviveYes(), kGreen, "revive-yes", [] {
    if (auto* p = UI::NoMoreMovesPanel::Instance()) p->YesClick();
  }, "play");
  TextButton(world, c, "NoButton", {0.5f, 0}, {0, 100}, {420, 100}, Texts::ReviveNo(), kQuiet, "revive-no", [] {
    if (auto* p = UI::NoMoreMovesPanel::Instance()) p->NoClick();
  });
  auto* panel = owner->AddComponent<UI::NoMoreMovesPanel>();
  panel->ConfigurePanel({group});
  panel->Configure({timer});
  // Added last, when the panel on the same object already has its group and its timer.
  owner->AddComponent<Controllers::NoMoreMovesController>();
}

// The final score, the high score and the retry level, with play again, home and rate.
void BuildScorePanel(World& world, Transform* ui) {
  GameObject* owner = nullptr;
  engine::CanvasGroup* group = nullptr;
  RectTransform* pivot = PanelPivot(world, ui, owner, "ScorePanel", group, false);
  RectTransform* card = Card(world, pivot, Texts::ScoreTitle(), 1180);
  Transform* c = &card->transform();
  AddText(Node(world, c, "ScoreLabel", {0.5f, 1}, {0, -215}, {600, 60}), Texts::ScoreLabel(), 40, SceneArt::TextDim, true);
  // Positions are centres measured from the card's top, so the rows stack by half heights: the
  // label ends at 245, where the score begins; the score ends at 415, the best row covers 425 to
  // 485 and the high score 490 to 580. A change to one height means moving the rows under it.
  RectTransform* s = Node(world, c, "Score", {0.5f, 1}, {0, -330}, {800, 170});
  RectTransform* bestRow = Node(world, c, "Best", {0.5f, 1}, {0, -455}, {600, 60});
  // The star covers x from -92 to -48 and the label's box starts at 90 - 130 = -40, so 8 units
  // stay between them.
  RectTransform* star = Node(world, &bestRow->transform(), "Icon", {0.5f, 0.5f}, {-70, 2}, {44, 44});
  AddImage(star, SceneArt::Icon("star", SceneArt::Accent));
  // Just right of the star, whatever the word's length.
  AddText(Node(world, &bestRow->transform(), "Label", {0.5f, 0.5f}, {90, 0}, {260, 60}), Texts::BestLabel(), 40, SceneArt::TextDim,
          true, engine::TextAlign::MiddleLeft);
  RectTransform* h = Node(world, c, "HighScore", {0.5f, 1}, {0, -535}, {600, 90});
  RectTransform* retry = Node(world, c, "RetryLevel", {0.5f, 0}, {0, 385}, {760, 56});
  TextButton(world, c, "PlayAgainButton", {0.5f, 0}, {0, 280}, {620, 150}, Texts::PlayAgain(), kGreen, "play-again", [] {
    if (auto* p = UI::ScorePanel::Instance()) p->PlayAgainClick();
  }, "replay");
  IconButton(world, c, "HomeButton", {0.5f, 0}, {-110, 110}, 130, "home", "score-home", [] {
    if (auto* p = UI::ScorePanel::Instance()) p->HomeScreenClick();
  }, nullptr, kQuiet);
  IconButton(world, c, "RateButton", {0.5f, 0}, {110, 110}, 130, "star", "score-rate", [] {
    if (auto* p = UI::ScorePanel::Instance()) p->RateUsClick();
  }, nullptr, kQuiet);
  auto* panel = owner->AddComponent<UI::ScorePanel>();
  panel->ConfigurePanel({group});
  UI::ScorePanel::Config config;
  // The nodes made above get their texts here, where the config that carries them to the panel is
  // filled.
  config.score = AddText(s, "0", 150, Color::White(), true);
  config.highScore = AddText(h, "0", 72, SceneArt::Accent, true);
  config.retryLevelText = AddText(retry, "", 36, SceneArt::TextDim);
  // Binding needs the finished text, so it follows the line that makes it; the text is empty until
  // then.
  Localization::LocaleVariablesFacade::Bind(config.retryLevelText.Get(), "Score_RetryLevel");
  RectTransform* newBest = Node(world, c, "NewBest", {0.5f, 1}, {0, -650}, {760, 80});
  config.newBest = AddText(newBest, Texts::NewBest(), 56, SceneArt::Accent, true);
  // The banner's whole object is switched off, not just its text, so showing it means activating
  // that object again.
  newBest->gameObject().SetActive(false);
  panel->Configure(config);
  owner->AddComponent<Controllers::ScoreController>();
}

}  // namespace

void SceneSetup::BuildEndPanels(World& world, Transform* ui) {
  BuildNoMoreMovesPanel(world, ui);
  BuildScorePanel(world, ui);
}

}  // namespace Vantile::Scene
