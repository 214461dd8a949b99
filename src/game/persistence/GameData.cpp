#include "game/persistence/GameData.h"

namespace Vantile {

int GameData::GamesPlayed() {
  // not built yet
  return 0;
}

void GameData::SetGamesPlayed(int /*value*/) {
  // not built yet
}

void GameData::IncreaseGamesPlayed() {
  // not built yet
}

int GameData::AskedToRateAtGame() {
  // not built yet
  return 0;
}

void GameData::SetAskedToRateAtGame(int /*value*/) {
  // not built yet
}

bool GameData::RatedGame() {
  // not built yet
  return false;
}

void GameData::SetRatedGame(bool /*value*/) {
  // not built yet
}

bool GameData::DeclinedGameRate() {
  // not built yet
  return false;
}

void GameData::SetDeclinedGameRate(bool /*value*/) {
  // not built yet
}

bool GameData::BlocksGamePlayedBefore() {
  // not built yet
  return false;
}

void GameData::SetBlocksGamePlayedBefore(bool /*value*/) {
  // not built yet
}

bool GameData::HexGamePlayedBefore() {
  // not built yet
  return false;
}

void GameData::SetHexGamePlayedBefore(bool /*value*/) {
  // not built yet
}

bool GameData::LightColorMode() {
  // not built yet
  return false;
}

void GameData::SetLightColorMode(bool /*value*/) {
  // not built yet
}

int GameData::SelectedSkin() {
  // not built yet
  return 0;
}

void GameData::SetSelectedSkin(int /*value*/) {
  // not built yet
}

bool GameData::PlayedBlocksTutorial() {
  // not built yet
  return false;
}

void GameData::SetPlayedBlocksTutorial(bool /*value*/) {
  // not built yet
}

bool GameData::PlayedHexTutorial() {
  // not built yet
  return false;
}

void GameData::SetPlayedHexTutorial(bool /*value*/) {
  // not built yet
}

int GameData::CurrentGameModeReviveCount() {
  // not built yet
  return 0;
}

void GameData::SetCurrentGameModeReviveCount(int /*value*/) {
  // not built yet
}

void GameData::ResetCurrentGameModeReviveCount() {
  // not built yet
}

std::string GameData::LastRecordingUpdateDate() {
  // not built yet
  return {};
}

void GameData::SetLastRecordingUpdateDate(const std::string& /*value*/) {
  // not built yet
}

std::string GameData::AppVersionCache() {
  // not built yet
  return {};
}

void GameData::SetAppVersionCache(const std::string& /*value*/) {
  // not built yet
}

int GameData::GetLastShownBlocksLevelMessage(int /*level*/) {
  // not built yet
  return 0;
}

void GameData::SetLastShownBlocksLevelMessage(int /*level*/, int /*messageIndex*/) {
  // not built yet
}

int GameData::GetLastShownHexLevelMessage(int /*level*/) {
  // not built yet
  return 0;
}

void GameData::SetLastShownHexLevelMessage(int /*level*/, int /*messageIndex*/) {
  // not built yet
}

bool GameData::HasSkinUnlocked(int /*skin*/) {
  // not built yet
  return false;
}

void GameData::UnlockSkin(int /*skin*/) {
  // not built yet
}

void GameData::LoadUnlockedSkins() {
  // not built yet
}

void GameData::Awake() {
  // not built yet
}

}  // namespace Vantile
