// The two canvases and the gameplay screen's header: the top bar (pause, skins, leaderboard, the
// high score, the score and the timer) and the status row under it (level with its progress bar,
// revives), plus the score pop-ups that rise in the gameplay panel.
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "game/base/ConstanceAndTags.h"
#include "game/base/ScreenSafeArea.h"
#include "game/board/DigitSpawnerScript.h"
#include "game/board/LayoutManager.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/scene/SceneArt.h"
#include "game/scene/SceneParts.h"
#include "game/scene/UiBuild.h"
#include "game/services/AudioManager.h"
#include "game/services/LeaderBoardManager.h"
#include "game/services/LocaleVariablesFacade.h"
#include "game/ui/GamePlayPanelScript.h"
#include "game/ui/PausePanel.h"
#include "game/ui/UIManagerScript.h"

namespace Vantile::Scene {

using namespace UiBuild;

void SceneSetup::BuildCanvases(World& world, Parts& parts) {
  GameObject* canvasObject = world.CreateGameObject("Canvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->referenceResolution = {1080, 1920};
  // Phones taller than the reference get a taller canvas, tablets a wider one: the reference
  // screen always fits inside.
  canvas->screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
  canvasObject->AddComponent<RectTransform>();
  parts.ui = &canvasObject->transform();
  // The game's bar, status row, rotate buttons and banners sit among the world's sprites, over the
  // board and the resting pieces but under a piece in the hand; the panels and the main screen
  // stay on the overlay canvas above everything.
  GameObject* playCanvasObject = world.CreateGameObject("GameplayCanvas");
  auto* playCanvas = playCanvasObject->AddComponent<engine::Canvas>();
  playCanvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
  playCanvas->sortingOrder = GameplayCanvasOrder;
  playCanvas->referenceResolution = canvas->referenceResolution;
  playCanvas->screenMatchMode = canvas->screenMatchMode;
  playCanvasObject->AddComponent<RectTransform>();
  playCanvasObject->AddComponent<UI::UIManagerScript>();
  parts.playCanvas = playCanvasObject;
}

// The gameplay screen's top bar above the board, with its buttons.
void SceneSetup::BuildHeader(World& world, Parts& parts) {
  RectTransform* gameplay = Stretch(world, &parts.playCanvas->transform(), "GamePlayPanel");
  parts.gameplay = gameplay;
  parts.gameplayScript = gameplay->gameObject().AddComponent<GamePlayPanelScript>();
  // The header (the top bar and the status row under it) keeps inside the safe area; the layout
  // gives the board the band below it.
  RectTransform* safeArea = Stretch(world, &gameplay->transform(), "SafeArea");
  safeArea->gameObject().AddComponent<UI::ScreenSafeArea>();
  RectTransform* header = Node(world, &safeArea->transform(), "Header", {0.5f, 1}, {0, 0}, {0, HeaderHeight}, {0.5f, 1});
  header->anchorMin = {0, 1};
  header->anchorMax = {1, 1};
  parts.layout->headerPanel = header;
  Transform* hud = &header->transform();
  parts.hud = hud;
  IconButton(world, hud, "PauseButton", {0, 1}, {90, -80}, 110, "pause", "pause", [] {
    if (auto* p = UI::PausePanel::Instance()) p->Show();
  });
  IconButton(world, hud, "SkinsButton", {1, 1}, {-225, -80}, 110, "skins", "skins", [] {
    if (auto* p = GamePlayPanelScript::Instance()) p->OpenSkinPanel();
  });
  RectTransform* board = IconButton(world, hud, "LeaderboardButton", {1, 1}, {-90, -80}, 110, "star", "leaderboard",
                                    [] {
                                      AudioManager::PlayAudioClip(ConstanceAndTags::AUDIO_CLICK, 1, 1);
                                      LeaderBoardManager::ShowLeaderboard();
                                    });
  // The leaderboard's glyph: three bars instead of the star.
  BarsGlyph(world, board, 18, 24, 26, 30);
}

// The high score, the score and the timer in the top bar.
void SceneSetup::BuildScoreTexts(World& world, Parts& parts) {
  RectTransform* best = Node(world, parts.hud, "HighScore", {0.5f, 1}, {30, -62}, {420, 70});
  engine::Text* highScoreText = AddText(best, "0", 46, SceneArt::Accent, true);
  RectTransform* crown = Node(world, parts.hud, "HighScoreIcon", {0.5f, 1}, {-80, -62}, {44, 44});
  AddImage(crown, SceneArt::Icon("star", SceneArt::Accent));
  RectTransform* scoreRect = Node(world, parts.hud, "Score", {0.5f, 1}, {0, -158}, {700, 120});
  engine::Text* scoreText = AddText(scoreRect, "0", 104, Color::White(), true);
  RectTransform* timerRect = Node(world, parts.hud, "Timer", {0.5f, 1}, {260, -158}, {200, 50});
  engine::Text* timerText = AddText(timerRect, "", 36, SceneArt::TextDim);
  parts.scoreManager->scoreText = scoreText;
  parts.scoreManager->highScoreText = highScoreText;
  parts.scoreManager->timerText = timerText;
}

// Level and revives share the row between the board and the tray with the rotation toggle (the
// layout gives the board the band above it).
void SceneSetup::BuildStatusRow(World& world, Parts& parts) {
  RectTransform* row = Node(world, parts.hud, "StatusRow", {0.5f, 0}, {0, StatusRowY}, {1080, 100});
  RectTransform* levelRect = Node(world, &row->transform(), "Level", {0.5f, 0.5f}, {0, 0}, {300, 56});
  engine::Text* levelText = AddText(levelRect, "", 40, SceneArt::TextDim, true);
  Localization::LocaleVariablesFacade::Bind(levelText, "GamePlay_Level");
  RectTransform* revivesPlate = Node(world, &row->transform(), "Revives", {1, 0.5f}, {-120, 0}, {150, 70});
  AddImage(revivesPlate, SceneArt::RoundedSquare(SceneArt::Panel, 0.5f, false));
  RectTransform* revivesIcon = Node(world, &revivesPlate->transform(), "Icon", {0, 0.5f}, {34, 0}, {40, 40});
  AddImage(revivesIcon, SceneArt::Icon("revive", SceneArt::Accent));
  RectTransform* revivesRect = Node(world, &revivesPlate->transform(), "Count", {0.5f, 0.5f}, {22, 0}, {80, 60});
  engine::Text* revivesText = AddText(revivesRect, "3", 40, Color::White(), true);
  parts.gameplayScript->_currentLevel = levelText;
  BuildLevelProgress(world, row, levelRect, parts.gameplayScript, parts.cameraObject);
  parts.gameplayScript->_currentRevives = revivesText;
}

// Score pop-ups rise in the gameplay panel.
void SceneSetup::BuildDigitSpawner(World& world, Parts& parts) {
  GameObject* spawnerObject = world.CreateGameObject("DigitSpawner");
  auto* spawner = spawnerObject->AddComponent<DigitSpawnerScript>();
  spawner->scoreCounterPrefab = PopupBuilder();
  spawner->canvasTransform = parts.gameplay;
}

}  // namespace Vantile::Scene
