#include "game/ui/GameUtils.h"

#include <string>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "game/input/Tutorial.h"
#include "game/base/ConstanceAndTags.h"
#include "game/base/GameData.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameEvents.h"
#include "game/services/AudioManager.h"
#include "game/base/Logging.h"
#include "game/ui/ColorModeLook.h"
#include "game/ui/GameBackground.h"
#include "game/ui/GamePlayPanelScript.h"
#include "game/ui/MainScreen.h"

namespace Vantile {

namespace {

// The tutorial runs until it was completed once; after that only a player who never started the
// mode and has no saved game sees it again.
bool ShouldPlayTutorial(bool playedTutorial, bool hasSaveGame, bool playedBefore) {
  if (!playedTutorial) return true;
  if (hasSaveGame) return false;
  return !playedBefore;
}

const engine::Screen* TheScreen() {
  engine::World* world = engine::World::Current();
  return world != nullptr ? &world->GetSystem<engine::Screen>() : nullptr;
}

}  // namespace

bool GameUtils::ShouldPlayBlocksTutorial(bool hasSaveGame) {
  return ShouldPlayTutorial(GameData::PlayedBlocksTutorial(), hasSaveGame, GameData::BlocksGamePlayedBefore());
}

bool GameUtils::ShouldPlayHexTutorial(bool hasSaveGame) {
  return ShouldPlayTutorial(GameData::PlayedHexTutorial(), hasSaveGame, GameData::HexGamePlayedBefore());
}

float GameUtils::PixelDistanceToWorld() {
  const engine::Screen* screen = TheScreen();
  const engine::Camera* camera = engine::Camera::main();
  // Without a camera the engine's default view (5 units) keeps layout code finite.
  const float size = camera != nullptr ? camera->orthographicSize : engine::Camera().orthographicSize;
  const float height = screen != nullptr ? static_cast<float>(screen->height()) : 1920.0f;
  if (camera == nullptr) Logging::LogWarning("No main camera for pixel to world conversion");
  return height > 0 ? size / (height * 0.5f) : 0.0f;
}

float GameUtils::DensityIndependentPixelsToRegularPixels() {
  const engine::Screen* screen = TheScreen();
  return (screen != nullptr ? screen->dpi() : engine::Screen().dpi()) / 160.0f;
}

float GameUtils::DensityIndependentPixelsToWorldDistance() {
  return DensityIndependentPixelsToRegularPixels() * PixelDistanceToWorld();
}

void GameUtils::SetColorMode() {
  const bool lightMode = GameData::LightColorMode();
  GameData::SetLightColorMode(lightMode);  // anything but 1 is written back as 0
  // Every screen's panels, plates and texts first; the main screen's own colours then hold.
  UI::ColorModeLook::ApplyAll(lightMode);
  if (UI::MainScreen* main = UI::MainScreen::Instance()) main->SetColorMode(lightMode);
  if (Tutorial* tutorial = Tutorial::Instance()) tutorial->SetColorMode(lightMode);
  if (UI::GameBackground* background = UI::GameBackground::Instance())
    background->SetColor(lightMode ? GameData::LightColor : GameData::DarkColor);
}

void GameUtils::ToggleColorMode() {
  if (!IsColorModeUnlocked()) {
    if (GamePlayPanelScript* panel = GamePlayPanelScript::Instance()) panel->ShowColorModeUnlockDialog();
    return;
  }
  GameData::SetLightColorMode(!GameData::LightColorMode());
  SetColorMode();
}

bool GameUtils::IsColorModeUnlocked() {
  // A boolean parse: "true" in any letter case unlocks; anything else (or a failed parse) does not.
  std::string text = engine::PlayerPrefs::GetString(ColorModeUnlockKey, "false");
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text == "true";
}

void GameUtils::ToggleSound() {
  AudioManager::SetIsSound(!AudioManager::IsSound());
  if (AudioManager* audio = AudioManager::Instance()) audio->ApplyGlobalMute(!AudioManager::IsSound());
}

void GameUtils::ToggleMusic() {
  AudioManager::SetIsMusic(!AudioManager::IsMusic());
  if (AudioManager* audio = AudioManager::Instance()) audio->ApplyMusicMute(!AudioManager::IsMusic());
}

bool GameUtils::CanShowRateUsPanel() {
  if (GameData::RatedGame() || GameData::DeclinedGameRate()) return false;
  // Subtracted in 64 bits: a hand-edited "AskedToRateAtGame" above "GamesPlayed" never wraps round.
  return static_cast<long long>(GameData::GamesPlayed()) - GameData::AskedToRateAtGame() > 1;
}

void GameUtils::ReviewGame() {
  AnalyticsManager::SendEvent(GameEvents::rate);
  GameData::SetRatedGame(true);
  const std::string link(ConstanceAndTags::StoreRatingUrl());
  if (link.empty())
    Logging::LogWarning("[REVIEW] No store link is set; the store page cannot be opened");
  else
    engine::Application::OpenURL(link);  // the engine logs the link, and a failure to open it
  GameData::SetAskedToRateAtGame(GameData::GamesPlayed());
}

}  // namespace Vantile
