// The leaderboard panel kept on this device: the best scores of blocks and hex side by side, the
// achievements with progress bars under them, and a close button.
#include <utility>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "game/scene/SceneArt.h"
#include "game/scene/SceneSetup.h"
#include "game/scene/UiBuild.h"
#include "game/services/GameServicesConfig.h"
#include "game/services/LocalLeaderboard.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/ui/LeaderboardPanel.h"

namespace Vantile::Scene {

using namespace UiBuild;

namespace {

constexpr float kCardWidth = 1040;    // wider than the other cards: two lists side by side
constexpr float kColumnX = 260;       // the two lists' centres, left and right of the middle
constexpr float kColumnWidth = 500;
constexpr float kListTop = -220;      // the lists' headers
constexpr float kFirstRowY = kListTop - 80;
// Two lines a row: rank and score, then level and date. Every row text is 12 sp and more on a
// phone 320 dp wide, the narrowest laid out: the canvas is 1080 units across there, so 12 sp is
// 40.5 units, and the level and the date still share a line of a list.
constexpr float kRowStep = 100;
constexpr float kLineStep = 48;
constexpr float kRowFont = 43;
constexpr float kDetailFont = 41;
constexpr float kAchievementStep = 64;
constexpr float kAchievementFont = 41;

// Looks a key up in the "UI" table and returns the text as a string of its own.
std::string Ui(std::string_view key) { return Localization::LocalizedTextFacade::GetTextFromTable("UI", key); }

engine::Text* Cell(World& world, Transform* parent, const char* name, float x, float y, float width,
                   engine::TextAlign align, Color colour, bool bold = false, float font = kRowFont) {
  RectTransform* rt = Node(world, parent, name, {0.5f, 1}, {x, y}, {width, kLineStep});
  engine::Text* t = AddText(rt, "", font, colour, bold, align);
  t->wrap = false;
  return t;
}

// The best scores of one board kind (0 blocks, 1 hex) in the column centred at `cx`.
void ScoreList(World& world, Transform* c, size_t mode, float cx, UI::LeaderboardPanel::Config& config) {
  const char* headers[] = {"Leaderboard_Blocks", "Leaderboard_Hex"};
  AddText(Node(world, c, "Header", {0.5f, 1}, {cx, kListTop}, {kColumnWidth, 56}), Ui(headers[mode]), 42,
          SceneArt::Accent, true);
  RectTransform* empty = Node(world, c, "Empty", {0.5f, 1}, {cx, kFirstRowY}, {kColumnWidth, kRowStep});
  config.emptyTexts[mode] = AddText(empty, Ui("Leaderboard_Empty"), kDetailFont, SceneArt::TextDim);
  for (size_t i = 0; i < LocalLeaderboard::MaxEntries; ++i) {
    const float y = kFirstRowY - kRowStep * static_cast<float>(i);
    if (i % 2 == 0) {
      RectTransform* stripe = Node(world, c, "Stripe", {0.5f, 1}, {cx, y}, {kColumnWidth, kRowStep - 4});
      AddImage(stripe, SceneArt::RoundedSquare(SceneArt::EmptyCell, 0.3f, false), Color{1, 1, 1, 0.5f});
    }
    UI::LeaderboardPanel::ScoreRow row;
    // rank | score (right-aligned) on the first line, level | date (right-aligned) under them,
    // 4 units in from the column's edges, the date's box as wide as the date at full size, and half
    // a letter at least between a long level and the date.
    const float top = y + kLineStep / 2, under = y - kLineStep / 2;
    row.rank = Cell(world, c, "Rank", cx - 211, top, 70, engine::TextAlign::MiddleCenter, SceneArt::TextDim);
    row.score = Cell(world, c, "Score", cx + 56, top, 380, engine::TextAlign::MiddleRight, Color::White(), true);
    row.level = Cell(world, c, "Level", cx - 133, under, 226, engine::TextAlign::MiddleLeft, SceneArt::TextDim, false,
                     kDetailFont);
    row.date = Cell(world, c, "Date", cx + 122, under, 248, engine::TextAlign::MiddleRight, SceneArt::TextDim, false,
                    kDetailFont);
    config.scoreRows[mode].push_back(row);
  }
}

// Every achievement with its medal, name, progress bar and percent, from `top` down.
void AchievementList(World& world, Transform* c, const std::vector<Achivements>& achievements, float top,
                     UI::LeaderboardPanel::Config& config) {
  AddText(Node(world, c, "AchievementsHeader", {0.5f, 1}, {0, top}, {800, 64}), Ui("Leaderboard_Achievements"),
          42, SceneArt::Accent, true);
  for (size_t i = 0; i < achievements.size(); ++i) {
    const float y = top - 80 - kAchievementStep * static_cast<float>(i);
    UI::LeaderboardPanel::AchievementRow row;
    row.achivementId = achievements[i].achivementId;
    row.unlockPoints = achievements[i].unlockPoints;
    RectTransform* medal = Node(world, c, "Medal", {0.5f, 1}, {-470, y}, {44, 44});
    AddImage(medal, SceneArt::Icon("star", SceneArt::Accent));
    row.name = AddText(Node(world, c, "Name", {0.5f, 1}, {-160, y}, {540, kAchievementStep}), "", kAchievementFont,
                       Color::White(), false, engine::TextAlign::MiddleLeft);
    RectTransform* bar = Node(world, c, "Bar", {0.5f, 1}, {235, y}, {200, 26});
    AddImage(bar, SceneArt::RoundedSquare(SceneArt::EmptyCell, 0.5f, false));
    RectTransform* fill = Node(world, &bar->transform(), "Fill", {0.5f, 0.5f}, {0, 0}, {200, 26});
    row.fill = AddImage(fill, SceneArt::RoundedSquare(SceneArt::Accent, 0.5f, false));
    row.percent = AddText(Node(world, c, "Percent", {0.5f, 1}, {432, y}, {136, kAchievementStep}), "", kAchievementFont,
                          SceneArt::TextDim, true, engine::TextAlign::MiddleRight);
    config.achievementRows.push_back(row);
  }
}

}  // namespace

void SceneSetup::BuildLeaderboardPanel(World& world, Transform* ui) {
  GameObject* owner = nullptr;
  engine::CanvasGroup* group = nullptr;
  const std::vector<Achivements>& achievements = GameServicesConfig::AchievementList();
  const float achievementsTop = kListTop - kRowStep * static_cast<float>(LocalLeaderboard::MaxEntries) - 120;
  const float height = -achievementsTop + 70 + kAchievementStep * static_cast<float>(achievements.size()) + 40;
  RectTransform* pivot = PanelPivot(world, ui, owner, "LeaderboardPanel", group, false);
  RectTransform* card = Card(world, pivot, Ui("Leaderboard_Title"), height);
  card->sizeDelta.x = kCardWidth;
  auto* panel = owner->AddComponent<UI::LeaderboardPanel>();
  panel->ConfigurePanel({group});
  UI::LeaderboardPanel::Config config;
  config.levelFormat = Ui("Leaderboard_Level");
  config.achievementFormat = Ui("Achievement_Score");
  Transform* c = &card->transform();
  IconButton(world, c, "CloseButton", {1, 1}, {-90, -90}, 110, "close", "leaderboard-close", [] {
    if (auto* p = UI::LeaderboardPanel::Instance()) p->CloseClick();
  });
  ScoreList(world, c, 0, -kColumnX, config);
  ScoreList(world, c, 1, kColumnX, config);
  AchievementList(world, c, achievements, achievementsTop, config);
  panel->Configure(std::move(config));
  panel->Refresh();
}

}  // namespace Vantile::Scene
