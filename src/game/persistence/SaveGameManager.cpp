#include "game/persistence/SaveGameManager.h"

#include <system_error>

#include "engine/Paths.h"
#include "game/board/GridManagerScript.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/ScoreManagerScript.h"

// Capturing and writing the game, restoring a game in progress and deleting the file join with the
// saving work; for now a game start always begins a new game in the chosen mode.

void SaveGameManager::SaveState() {
  // not built yet
}

void SaveGameManager::Save(LevelStateProps /*data*/, const std::string& /*path*/) {
  // not built yet
}

void SaveGameManager::LoadSavedGame() {
  // A new game: no score, level 1. The caller deals into the three free slots.
  levelSave.score = 0;
  levelSave.levelNumber = 1;
  if (ScoreManagerScript* score = scoreManagerScript ? scoreManagerScript.Get() : ScoreManagerScript::Instance()) {
    score->InitScore(0);
    score->InitHighScore();
  }
  if (Vantile::LevelManager* levels = Vantile::LevelManager::Instance()) levels->ResetState();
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

namespace {

std::filesystem::file_time_type LastWriteOrMin(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) || ec) return std::filesystem::file_time_type::min();
  const auto time = std::filesystem::last_write_time(path, ec);
  return ec ? std::filesystem::file_time_type::min() : time;
}

}  // namespace

std::filesystem::file_time_type SaveGameManager::CheckLastBlockSave() {
  return LastWriteOrMin(BlocksGameSaveFilePath());
}

std::filesystem::file_time_type SaveGameManager::CheckLastHexSave() {
  return LastWriteOrMin(HexGameSaveFilePath());
}

std::string SaveGameManager::BlocksGameSaveFilePath() {
  return engine::Paths::PersistentDataPath() + BlocksFileName;
}

std::string SaveGameManager::HexGameSaveFilePath() {
  return engine::Paths::PersistentDataPath() + HexFileName;
}

std::string SaveGameManager::activeGameSavePath() {
  return GridManagerScript::IsHexGrid() ? HexGameSaveFilePath() : BlocksGameSaveFilePath();
}

void SaveGameManager::Awake() {
  _instance = engine::Ref<SaveGameManager>(this);
  blocksGameSaveFilePath = BlocksGameSaveFilePath();
  hexGameSaveFilePath = HexGameSaveFilePath();
}

void SaveGameManager::OnDestroy() {
  // not built yet
}

engine::Routine SaveGameManager::LateResetFreePosRoutine() {
  // not built yet
  co_return;
}
