#include "game/persistence/SaveGameManager.h"

void SaveGameManager::SaveState() {
  // not built yet
}

void SaveGameManager::Save(LevelStateProps /*data*/, const std::string& /*path*/) {
  // not built yet
}

void SaveGameManager::LoadSavedGame() {
  // not built yet
}

void SaveGameManager::LoadLevel(const LevelStateProps& /*level*/) {
  // not built yet
}

void SaveGameManager::LoadGameData(const std::string& /*data*/) {
  // not built yet
}

void SaveGameManager::LoadGameData(const LevelStateProps& /*level*/) {
  // not built yet
}

void SaveGameManager::ResetState() {
  // not built yet
}

void SaveGameManager::LateResetFreePos() {
  // not built yet
}

std::filesystem::file_time_type SaveGameManager::CheckLastBlockSave() {
  // not built yet
  return {};
}

std::filesystem::file_time_type SaveGameManager::CheckLastHexSave() {
  // not built yet
  return {};
}

std::string SaveGameManager::BlocksGameSaveFilePath() {
  // not built yet
  return {};
}

std::string SaveGameManager::HexGameSaveFilePath() {
  // not built yet
  return {};
}

std::string SaveGameManager::activeGameSavePath() {
  // not built yet
  return {};
}

void SaveGameManager::Awake() {
  // not built yet
}

void SaveGameManager::OnDestroy() {
  // not built yet
}

engine::Routine SaveGameManager::LateResetFreePosRoutine() {
  // not built yet
  co_return;
}
