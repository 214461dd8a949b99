#include "game/ui/MainScreenController.h"

#include <utility>

#include "engine/GameObject.h"
#include "game/base/GameData.h"
#include "game/base/Logging.h"
#include "game/board/GridManagerScript.h"
#include "game/board/LayoutManager.h"
#include "game/input/Tutorial.h"
#include "game/persistence/CheckFilePathThread.h"
#include "game/persistence/LoadSavedFileThread.h"
#include "game/persistence/MainThreadDispatcher.h"
#include "game/persistence/SaveGameManager.h"
#include "game/pieces/PoolManager.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/GameEvents.h"
#include "game/services/GoogleAdsManager.h"
#include "game/services/LeaderBoardManager.h"
#include "game/ui/GamePlayPanelScript.h"
#include "game/ui/GameUtils.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/LoadingSpinner.h"
#include "game/ui/MainScreen.h"

namespace Vantile::Controllers {

namespace {

// Switching the overlay off is enough: the spinner's routine sees it inactive and ends.
void HideSpinnerOverlay() {
  if (Util::LoadingSpinner* spinner = Util::LoadingSpinner::Instance())
    if (engine::GameObject* overlay = spinner->loading.Get()) overlay->SetActive(false);
}

void ShowSpinner() {
  if (Util::LoadingSpinner* spinner = Util::LoadingSpinner::Instance()) spinner->ShowSpinner();
}

void RefreshBottomBanner() {
  if (GoogleAdsManager* ads = GoogleAdsManager::Instance()) ads->RefreshBottomBanner();
}

// Hides the main screen, then the loading cover, once the game is on the board.
void HideStartScreens() {
  // The main screen goes first, while the loading cover still hides the change.
  if (UI::MainScreen* screen = UI::MainScreen::Instance()) screen->Hide();
  if (UI::LoadingPanel* panel = UI::LoadingPanel::Instance()) panel->Hide();
}

// The shared part of the two mode starts; `loadGrid` builds the board of the mode.
void StartMode(bool hex, bool savedGame) {
  // The board of the chosen mode is loaded before the layout is calculated and rebuilt.
  if (GridManagerScript* grid = GridManagerScript::Instance()) {
    if (hex)
      grid->LoadHexGrid();
    else
      grid->LoadSquareGrid();
  }
  if (Managers::LayoutManager* layout = Managers::LayoutManager::Instance()) {
    layout->CalculateLayoutDimensions();
    layout->RebuildLayout();
  }
  AnalyticsManager::SendEvent(hex ? GameEvents::play_hex_game : GameEvents::play_blocks_game);
  if (hex) {
    if (!GameData::HexGamePlayedBefore()) GameData::SetHexGamePlayedBefore(true);
  } else {
    if (!GameData::BlocksGamePlayedBefore()) GameData::SetBlocksGamePlayedBefore(true);
  }
  if (PoolManager* pool = PoolManager::Instance()) pool->InitPool(1);
  const bool tutorial = hex ? GameUtils::ShouldPlayHexTutorial(savedGame) : GameUtils::ShouldPlayBlocksTutorial(savedGame);
  // Stays null when no tutorial is due or none is in the scene, so the test below falls through to
  // StartGame. When a tutorial does start, the start screens are hidden here, because StartGame,
  // which otherwise hides them, is not called.
  Tutorial* t = tutorial ? Tutorial::Instance() : nullptr;
  // A mode whose script cannot be played goes straight to the game (the tutorial says why).
  if (t != nullptr && (hex ? t->StartHexTutorial() : t->StartBlocksTutorial()))
    HideStartScreens();
  else
    MainScreenController::StartGame();
  RefreshBottomBanner();
}

void ReadSaveAndStart(bool hex) {
  ShowSpinner();
  // Must be set before the reader starts: its callback gets only the record and asks this flag
  // which mode to start.
  GridManagerScript::SetIsHexGrid(hex);
  SaveGameManager* saves = SaveGameManager::Instance();
  std::string path;
  if (saves != nullptr)
    path = hex ? saves->hexGameSaveFilePath : saves->blocksGameSaveFilePath;
  else
    path = hex ? SaveGameManager::HexGameSaveFilePath() : SaveGameManager::BlocksGameSaveFilePath();
  // A missing file is read too: the reader then hands over a new record and a new game starts.
  Util::LoadSavedFileThread::Start(std::move(path), &MainScreenController::LoadLevelStateProps);
}

}  // namespace

// Can run twice, once when the screen is disabled and again from OnDestroy. The second call finds
// no ids and an empty reference, so it does nothing.
void MainScreenController::ResetSubscriptions() {
  if (UI::MainScreen* screen = _mainScreen.Get()) {
    // The ids were made in this order: blocks, hex, rate, sound, music, rankings, reload.
    engine::Event<>* events[] = {&screen->OnBlocksClick, &screen->OnHexClick,   &screen->OnRateUsClick,
                                 &screen->OnSoundClick,  &screen->OnMusicClick, &screen->OnRankingsClick,
                                 &screen->OnReloadMainScreen};
    // Ids are matched to events by position, so this array and the list in Awake must keep the
    // same order. The size check covers a list that is already empty.
    for (size_t i = 0; i < _subscriptions.size() && i < std::size(events); ++i) events[i]->Remove(_subscriptions[i]);
  }
  _subscriptions.clear();
  _mainScreen.Reset();
}

void MainScreenController::LoadPathResult(const std::string& path, bool hex) {
  // On the check thread: only the mode flag, a new reader or a queued job.
  GridManagerScript::SetIsHexGrid(hex);
  if (!path.empty())
    Util::LoadSavedFileThread::Start(path, &MainScreenController::ResumeAtLaunch);
  else
    MainThreadDispatcher::AddJob(&HideSpinnerOverlay);
}

void MainScreenController::LoadLevelStateProps(LevelStateProps props, bool onDisk) {
  // Only a game writes the saved-game file: one on disk means its board's tutorial was played,
  // whatever a lost or damaged preference store says.
  const bool hex = GridManagerScript::IsHexGrid();
  if (onDisk && !(hex ? GameData::PlayedHexTutorial() : GameData::PlayedBlocksTutorial())) {
    Logging::LogWarning(std::string("[SAVE] The preferences do not say the ") + (hex ? "hex" : "blocks") +
                        " tutorial was played, but a saved game of that board is on disk; it counts as played");
    if (hex)
      GameData::SetPlayedHexTutorial(true);
    else
      GameData::SetPlayedBlocksTutorial(true);
  }
  if (SaveGameManager* saves = SaveGameManager::Instance()) saves->SetLevelStateProps(std::move(props));
  if (UI::LoadingPanel* panel = UI::LoadingPanel::Instance()) panel->Show();
  HideSpinnerOverlay();
  if (GridManagerScript::IsHexGrid())
    StartHexGame(true);
  else
    StartBlocksGame(true);
}

void MainScreenController::ResumeAtLaunch(LevelStateProps props, bool onDisk) {
  if (props.gameInProgress || props.score != 0) {
    LoadLevelStateProps(std::move(props), onDisk);
    return;
  }
  Logging::Log("[SAVE] The newest saved game has ended; the main screen waits for a mode");
  // The game was left on its score panel: its board's next game has the starting revives, as
  // play again or home would have given it.
  GameData::ResetCurrentGameModeReviveCount();
  HideSpinnerOverlay();
}

void MainScreenController::StartBlocksGame(bool savedGame) { StartMode(false, savedGame); }

void MainScreenController::StartHexGame(bool savedGame) { StartMode(true, savedGame); }

void MainScreenController::StartGame() {
  GameData::PlayingGame = true;
  // The save is loaded before the tray is asked for shapes, and the screens are hidden last, when
  // the board is ready to be seen.
  if (SaveGameManager* saves = SaveGameManager::Instance()) saves->LoadSavedGame();
  if (GridManagerScript* grid = GridManagerScript::Instance()) grid->InitCellDiameterProperty();
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->GetNewShape(true, false);
  if (GamePlayPanelScript* hud = GamePlayPanelScript::Instance()) hud->UpdateCurrentRevives();
  HideStartScreens();
}

void MainScreenController::HandleBlocksClick() { ReadSaveAndStart(false); }

void MainScreenController::HandleHexClick() { ReadSaveAndStart(true); }

void MainScreenController::HandleRateUsClick() { GameUtils::ReviewGame(); }

void MainScreenController::HandleSoundClick() {
  GameUtils::ToggleSound();
  // Read after the toggle, so the icon shows the new state.
  if (UI::MainScreen* screen = UI::MainScreen::Instance()) screen->ToggleSoundIcon(AudioManager::IsSound());
}

void MainScreenController::HandleMusicClick() {
  GameUtils::ToggleMusic();
  if (UI::MainScreen* screen = UI::MainScreen::Instance()) screen->ToggleMusicIcon(AudioManager::IsMusic());
}

void MainScreenController::HandleRankingsClick() { LeaderBoardManager::ShowLeaderboard(); }

void MainScreenController::Awake() {
  UI::MainScreen* screen = UI::MainScreen::Instance();
  // Without a screen nothing is subscribed; Start checks for the screen itself and still runs.
  if (screen == nullptr) {
    Logging::LogError("MainScreenController: no main screen in the scene");
    return;
  }
  _mainScreen = engine::Ref<UI::MainScreen>(screen);
  // The lambdas hold a reference, not a bare pointer, so an event raised after this controller is
  // destroyed does nothing. The static handlers need no instance and are added directly.
  engine::Ref<MainScreenController> self(this);
  _subscriptions = {
      screen->OnBlocksClick.Add([self] {
        if (MainScreenController* c = self.Get()) c->HandleBlocksClick();
      }),
      screen->OnHexClick.Add([self] {
        if (MainScreenController* c = self.Get()) c->HandleHexClick();
      }),
      screen->OnRateUsClick.Add(&HandleRateUsClick),
      screen->OnSoundClick.Add(&HandleSoundClick),
      screen->OnMusicClick.Add(&HandleMusicClick),
      screen->OnRankingsClick.Add(&HandleRankingsClick),
      screen->OnReloadMainScreen.Add([self] {
        // Runs while OnReloadMainScreen is being raised, and removes this very subscription from
        // it.
        if (MainScreenController* c = self.Get()) c->ResetSubscriptions();
      }),
  };
}

void MainScreenController::Start() {
  GameUtils::SetColorMode();
  if (UI::MainScreen* screen = UI::MainScreen::Instance()) {
    screen->ToggleSoundIcon(AudioManager::IsSound());
    screen->ToggleMusicIcon(AudioManager::IsMusic());
  }
  // Once per process: a scene reload (going home) never looks for a save again.
  if (_appLaunch) {
    // Cleared before the check starts, so it stays cleared whatever the check finds.
    _appLaunch = false;
    ShowSpinner();
    Util::CheckFilePathThread::Create(&MainScreenController::LoadPathResult)->Start();
  }
  RefreshBottomBanner();
}

void MainScreenController::OnDestroy() { ResetSubscriptions(); }

}  // namespace Vantile::Controllers
