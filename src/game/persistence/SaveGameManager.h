#pragma once
// The saved game of each board kind: captures board, tray, score and level on the main thread
// after every line-clear pass, revive and level load, writes them on a worker, restores them at
// start-up, and deletes the file on a reset.
#include <filesystem>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "game/persistence/LevelStateProps.h"

class ShapeManagerScript;
class ScoreManagerScript;
class GridManagerScript;
namespace Vantile {
class LevelManager;
}

class SaveGameManager : public engine::Component {
 public:
  using LevelStateProps = Vantile::LevelStateProps;
  static constexpr const char* BlocksFileName = "/BlocksGameState.json";
  static constexpr const char* HexFileName = "/HexGameState.json";

  static SaveGameManager* Instance() { return _instance.Get(); }

  void SaveState();
  void Save(LevelStateProps data, const std::string& path);
  void LoadSavedGame();
  void LoadLevel(const LevelStateProps& level);
  void LoadGameData(const std::string& data);
  void LoadGameData(const LevelStateProps& level);
  void ResetState();
  void SetLevelStateProps(LevelStateProps props) { levelSave = std::move(props); }
  void LateResetFreePos();

  // Last-write time, or file_time_type::min() when the file does not exist. Any thread.
  static std::filesystem::file_time_type CheckLastBlockSave();
  static std::filesystem::file_time_type CheckLastHexSave();
  // The full paths (persistent data folder + file name). Any thread once the folder is set.
  static std::string BlocksGameSaveFilePath();
  static std::string HexGameSaveFilePath();
  // The file of the current board kind.
  static std::string activeGameSavePath();

  // When set, a restored game's tray is three single-cell pieces instead of the saved ones.
  static inline bool ForceLoadedGamesToSingleBlocks = true;

  // Set in the scene.
  engine::Ref<ShapeManagerScript> shapeManagerScript;
  engine::Ref<ScoreManagerScript> scoreManagerScript;
  engine::Ref<GridManagerScript> gridManagerScript;
  engine::World::Builder shapeChildPrefab;  // one board block (carries a ShapeScript)
  // The record to restore; set by start-up before a game starts.
  LevelStateProps levelSave;
  std::string blocksGameSaveFilePath;
  std::string hexGameSaveFilePath;

 protected:
  void Awake() override;
  void OnDestroy() override;
  // Waits a short while for saves still being written, so quitting does not cut one off.
  void OnApplicationQuit() override;

 private:
  engine::Routine LateResetFreePosRoutine();

  static inline engine::Ref<SaveGameManager> _instance;
  engine::Ref<GridManagerScript> _board;
  engine::Ref<Vantile::LevelManager> _levels;
  int _clearedTilesSubscription = 0;
  int _revivedSubscription = 0;
  int _levelLoadedSubscription = 0;
};
