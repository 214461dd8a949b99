/*
 * Turns the running game into a LevelStateProps record and a record back into a board, tray, score
 * and level. Board and level events lead to SaveState, which reads the scene on the main thread
 * and gives the record to a save worker. The way back starts from levelSave, which must hold the
 * loaded record before LoadSavedGame runs; LoadLevel then builds the blocks and pieces. Blocks and
 * hex games use separate files, chosen by the board mode at the moment of each save or reset.
 */
#include "game/persistence/SaveGameManager.h"

#include <charconv>
#include <chrono>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Tweens.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/input/Tutorial.h"
#include "game/base/GameData.h"
#include "game/persistence/ResetSaveStateThread.h"
#include "game/persistence/SaveGridText.h"
#include "game/persistence/SavedTrayFit.h"
#include "game/persistence/SaveThread.h"
#include "game/persistence/WorkerCount.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameEvents.h"
#include "game/base/Logging.h"
#include "game/board/SceneManagerScript.h"

using Vantile::Logging;

namespace {

constexpr float LateResetFreePosSeconds = 0.1f;
constexpr float BlockGrowSeconds = 0.2f;
// Long enough for a save of a few hundred bytes on a slow phone, short enough that a quit never
// seems to hang.
constexpr std::chrono::milliseconds QuitWaitForSaves{2000};

}  // namespace

void SaveGameManager::SaveState() {
  // The tutorial's boards are no game of the player's: its line clears save nothing, so a saved
  // game of the board is never overwritten by them.
  if (Vantile::Tutorial::IsPlaying()) return;
  GridManagerScript* grid = gridManagerScript ? gridManagerScript.Get() : GridManagerScript::Instance();
  // A game at its end (the revive offer on screen) is saved as it stands: its tray has no move on
  // its board, so it comes back to its end. Once it has ended, no game is played.
  if (!Vantile::GameData::PlayingGame) {
    // The file is overwritten with a default record, not deleted. Its gameInProgress is false, so
    // the next load begins at score 0 and level 1.
    Logging::Log("Resetting save game state");
    Save(LevelStateProps{}, activeGameSavePath());
    return;
  }
  if (grid == nullptr) {
    // Without a board the game cannot be read; the file keeps the last good save.
    Logging::LogError("[SAVE] No board to save; the saved game is left as it was");
    return;
  }
  std::vector<Vantile::GridEntry> entries;
  for (int y = 0; y < grid->GridHeight(); ++y)
    for (int x = 0; x < grid->GridWidth(); ++x) {
      // Both grids must agree before a cell is saved. A block still shrinking after a line clear
      // has the value 0 already and is left out, so it does not come back on loading.
      if (grid->GetClearanceGridValue({x, y}) != 1) continue;
      const Vantile::ShapeScript* block = grid->GetFittedShapeGridValue({x, y});
      if (block == nullptr) continue;
      // The row comes before the column, as in the saved text: a block in column 3, row 2 with
      // sprite 5 and state 0 is {2, 3, 5, 0}, written as "2_3_5_0".
      entries.push_back({y, x, block->spriteIndex, static_cast<int>(block->state)});
    }
  LevelStateProps props;
  props.gameInProgress = true;
  if (ScoreManagerScript* score = scoreManagerScript ? scoreManagerScript.Get() : ScoreManagerScript::Instance())
    props.score = score->Score();
  // A slot without a piece keeps its "" from the new record, which is how LoadLevel and
  // LateResetFreePos recognise an empty slot.
  if (ShapeManagerScript* tray = shapeManagerScript ? shapeManagerScript.Get() : ShapeManagerScript::Instance())
    for (size_t i = 0; i < props.currentShapes.size(); ++i)
      if (const engine::GameObject* piece = tray->currentShapes[i].Get()) props.currentShapes[i] = piece->name();
  if (const Vantile::LevelManager* levels = Vantile::LevelManager::Instance()) {
    props.levelNumber = levels->CurrentLevel();
    props.levelScoreProgress = levels->CurrentLevelScoreProgress();
  }
  props.fittingGridPos = Vantile::FormatGridEntries(entries);
  Save(std::move(props), activeGameSavePath());
  Logging::Log("[SAVE] Saved");
}

void SaveGameManager::Save(LevelStateProps data, const std::string& path) {
  Vantile::SaveThread::Start(std::move(data), path);
}

void SaveGameManager::LoadSavedGame() {
  // A record that is not in progress loses its score, so a stray 500 in it cannot start a new game
  // at 500. A game in progress with score 0 also gets level 1, but keeps its board and tray and is
  // still laid out below.
  if (!levelSave.gameInProgress || levelSave.score == 0) {
    levelSave.score = 0;
    levelSave.levelNumber = 1;
  }
  if (ScoreManagerScript* score = scoreManagerScript ? scoreManagerScript.Get() : ScoreManagerScript::Instance()) {
    score->InitScore(levelSave.score);
    score->InitHighScore();
  }
  ShapeManagerScript* tray = shapeManagerScript ? shapeManagerScript.Get() : ShapeManagerScript::Instance();
  GridManagerScript* grid = gridManagerScript ? gridManagerScript.Get() : GridManagerScript::Instance();
  // A game saved at its end keeps its tray, so the move check ends it again: single cells would
  // be a free continue.
  const bool atItsEnd = grid != nullptr && Vantile::SavedTrayFitsNowhere(levelSave, *grid);
  if (atItsEnd) {
    Logging::Log("[SAVE] The saved game was at its end; its tray comes back as it was");
    if (tray != nullptr) tray->MarkEndResumed();
  }
  // This overwrites the saved tray, so the test for a finished game has to come first. All three
  // slots are filled, including those that were saved empty.
  if (ForceLoadedGamesToSingleBlocks && tray != nullptr && !atItsEnd)
    levelSave.currentShapes.fill(tray->GetSinglePieceShapeName());
  Vantile::LevelManager* levels = Vantile::LevelManager::Instance();
  if (levelSave.gameInProgress || levelSave.score != 0)
    LoadLevel(levelSave);
  else if (levels != nullptr)
    levels->ResetState();
  // The routine reads levelSave again when it wakes, so the record must stay as it is until then.
  StartRoutine(LateResetFreePosRoutine());
  if (levels != nullptr) {
    // Level 4 is restored directly, together with its progress. Level 0 with a score of 1200 takes
    // the other branch. A score of 0 was already given level 1 above.
    if (levelSave.levelNumber != 0 || levelSave.score <= 0) {
      levels->SetLevelConfigurationAndProgress(levelSave.levelScoreProgress, levelSave.levelNumber);
    } else {
      // A game saved before levels existed: its level follows from the score.
      Vantile::AnalyticsManager::SendEvent(Vantile::GameEvents::loaded_level_by_score);
      levels->SetLevelConfigurationByUserTotalScore(levelSave.score);
    }
  }
  // Writes back what was really laid out, so skipped blocks and replaced pieces leave the file
  // too. It comes after the level is set so that the right level is saved, and
  // GameData::PlayingGame must be true by now, or an empty record would replace the game.
  SaveState();
}

// Works in three steps: blocks on the board, pieces in the tray, then pictures for both. Pictures
// come last because they are looked up by the sprite index that the first two steps assign. An
// entry that cannot be used is logged and skipped, and the rest of the game still loads.
void SaveGameManager::LoadLevel(const LevelStateProps& level) {
  GridManagerScript* grid = gridManagerScript ? gridManagerScript.Get() : GridManagerScript::Instance();
  std::vector<Vantile::ShapeScript*> blocks;
  if (grid != nullptr && level.fittingGridPos && !level.fittingGridPos->empty()) {
    engine::GameObject* holder = world().CreateGameObject("Shapes on the grid", &grid->transform());
    holder->transform().localScale = {1, 1, 1};
    for (const Vantile::GridEntry& entry : Vantile::ParseGridEntries(*level.fittingGridPos)) {
      const Vantile::Vector2Int at{entry.x, entry.y};
      // Both ends of the range are valid. The index is tested before anything is created, since it
      // is later used to look up a picture.
      if (entry.sprite < SceneManagerScript::themesStartIndex || entry.sprite > SceneManagerScript::bombIndex) {
        Logging::LogWarning("[SAVE] Saved block at column " + std::to_string(entry.x) + ", row " +
                            std::to_string(entry.y) + " has no picture " + std::to_string(entry.sprite) + "; skipped");
        continue;
      }
      CellScript* cell = grid->GetCellGridValue(at);
      if (cell == nullptr) {
        Logging::LogWarning("[SAVE] Saved block at column " + std::to_string(entry.x) + ", row " +
                            std::to_string(entry.y) + " is off the board; skipped");
        continue;
      }
      // A block still shrinking away from a line clear has left its cell already (its value is 0).
      if (const Vantile::ShapeScript* there = grid->GetFittedShapeGridValue(at); there != nullptr && !there->destroying) {
        Logging::LogWarning("[SAVE] Saved block at column " + std::to_string(entry.x) + ", row " +
                            std::to_string(entry.y) + " is there twice; the first one is kept");
        continue;
      }
      engine::GameObject* object = world().Instantiate(shapeChildPrefab, &holder->transform());
      auto* block = object != nullptr ? object->GetComponent<Vantile::ShapeScript>() : nullptr;
      if (block == nullptr) {
        Logging::LogError("[SAVE] The board block template has no ShapeScript");
        if (object != nullptr) world().Destroy(object);
        // Every entry uses the same template, so the remaining ones would fail in the same way.
        break;
      }
      block->spriteIndex = entry.sprite;
      // A negative state leaves the block in the state its template has.
      if (entry.state >= 0) block->UpdateState(static_cast<Vantile::BlockState>(entry.state));
      object->transform().SetPosition(cell->transform().position());
      // The block starts at size zero and grows to the size of its cell.
      object->transform().localScale = {0, 0, 0};
      engine::Tweens::DOScale(object->transform(), cell->transform().localScale, BlockGrowSeconds);
      // The two grids are set together, because SaveState only writes a cell that has both a block
      // and the value 1. With one missing, the block would be lost at the next save.
      grid->SetFittedShapeGridValue(at, block);
      grid->SetClearanceGridValue(at, 1);
      blocks.push_back(block);
    }
  }

  std::vector<engine::GameObject*> pieces;
  if (ShapeManagerScript* tray = shapeManagerScript ? shapeManagerScript.Get() : ShapeManagerScript::Instance()) {
    // Counts the pieces made, not the slots: a tray saved as a piece, an empty slot and a piece
    // gets the colours 1 and 2.
    int colour = 1;
    for (int i = 0; i < 3; ++i) {
      const std::string& name = level.currentShapes[static_cast<size_t>(i)];
      engine::GameObject* piece = nullptr;
      // An empty name means an empty slot and passes silently; a name unknown to the catalogue is
      // reported and its slot gets no piece.
      if (tray->currentShapes[static_cast<size_t>(i)].Get() == nullptr && tray->CanCreateShapeNamed(name))
        piece = tray->GetShapeNamed(name, false);
      else if (!name.empty() && !tray->CanCreateShapeNamed(name))
        Logging::LogWarning("[SAVE] Saved tray piece \"" + name + "\" is not in the catalogue; slot " +
                            std::to_string(i) + " stays empty");
      tray->SetCurShape(piece, i);
      if (piece == nullptr) continue;
      for (Vantile::ShapeScript* pieceCell : piece->GetComponentsInChildren<Vantile::ShapeScript>(true))
        pieceCell->spriteIndex = colour;
      pieces.push_back(piece);
      ++colour;
    }
  }

  if (Vantile::LevelManager* levels = Vantile::LevelManager::Instance()) levels->MarkLevelLoadedNow();

  SceneManagerScript* scene = SceneManagerScript::Instance();
  if (scene == nullptr) return;
  // The chosen skin is applied before any picture is looked up, so that blocks and pieces get
  // theirs from the same theme.
  scene->ChangeTheme(Vantile::GameData::SelectedSkin());
  for (Vantile::ShapeScript* block : blocks) block->SetThemeSprite(scene->GetCurrentThemeSprite(block->spriteIndex));
  for (engine::GameObject* piece : pieces)
    for (Vantile::ShapeScript* pieceCell : piece->GetComponentsInChildren<Vantile::ShapeScript>(true))
      pieceCell->SetThemeSprite(scene->GetCurrentThemeSprite(pieceCell->spriteIndex));
}

void SaveGameManager::LoadGameData(const std::string& data) {
  // Parsed without the saved-game flag, so extra keys in the text are not reported. Only the board
  // and tray are laid out: levelSave, the score and the level number stay as they are.
  auto level = LevelStateProps::FromJson(data);
  if (!level) {
    Logging::LogWarning("[SAVE] Level data is not a saved-game record; nothing laid out");
    return;
  }
  LoadLevel(*level);
}

void SaveGameManager::LoadGameData(const LevelStateProps& level) { LoadLevel(level); }

// The path is fixed here by the current board mode, so a later switch does not redirect the
// deletion. The worker holds a reference to itself and outlives this temporary pointer.
void SaveGameManager::ResetState() { Vantile::Util::ResetSaveStateThread::Create(activeGameSavePath())->Start(); }

void SaveGameManager::LateResetFreePos() {
  ShapeManagerScript* tray = shapeManagerScript ? shapeManagerScript.Get() : ShapeManagerScript::Instance();
  if (tray == nullptr) return;
  // Goes by the loaded record and not by what the tray holds now, so a slot that was saved with a
  // piece is left alone.
  for (int i = 0; i < 3; ++i)
    if (levelSave.currentShapes[static_cast<size_t>(i)].empty()) tray->ResetFreePos(i);
}

namespace {

// The smallest time stands for "no usable file": it loses against a real write time, and two
// missing files compare as equal. A file deleted between the two calls ends up the same way,
// through ec.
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
  // No separator is added between folder and name, so one of the two parts has to bring it.
  return engine::Paths::PersistentDataPath() + BlocksFileName;
}

std::string SaveGameManager::HexGameSaveFilePath() {
  return engine::Paths::PersistentDataPath() + HexFileName;
}

std::string SaveGameManager::activeGameSavePath() {
  // The mode is read on each call, so after a change of board the next save goes to the other
  // file.
  return GridManagerScript::IsHexGrid() ? HexGameSaveFilePath() : BlocksGameSaveFilePath();
}

void SaveGameManager::Awake() {
  _instance = engine::Ref<SaveGameManager>(this);
  blocksGameSaveFilePath = BlocksGameSaveFilePath();
  hexGameSaveFilePath = HexGameSaveFilePath();
  // The handlers hold a handle: the publishers may outlive this manager.
  engine::Ref<SaveGameManager> self(this);
  auto save = [self] {
    if (SaveGameManager* live = self.Get()) live->SaveState();
  };
  // Only a board and a level manager that exist by now are subscribed to. If one is created later,
  // its events cause no save.
  if (GridManagerScript* grid = GridManagerScript::Instance()) {
    _board = engine::Ref<GridManagerScript>(grid);
    _clearedTilesSubscription = grid->OnClearedTiles.Add(save);
    _revivedSubscription = grid->OnGameRevived.Add(save);
  }
  if (Vantile::LevelManager* levels = Vantile::LevelManager::Instance()) {
    _levels = engine::Ref<Vantile::LevelManager>(levels);
    _levelLoadedSubscription = levels->OnNewLevelLoaded.Add(save);
  }
}

void SaveGameManager::OnDestroy() {
  // The handles kept by Awake lead to the objects that were subscribed to, even if Instance() has
  // moved on to another one since. The subscription ids belong to those objects only.
  if (GridManagerScript* grid = _board.Get()) {
    grid->OnClearedTiles.Remove(_clearedTilesSubscription);
    grid->OnGameRevived.Remove(_revivedSubscription);
  }
  if (Vantile::LevelManager* levels = _levels.Get()) levels->OnNewLevelLoaded.Remove(_levelLoadedSubscription);
}

void SaveGameManager::OnApplicationQuit() {
  // The process ends soon after this; a save still being written would be cut off with it.
  if (!Vantile::Util::WorkerCount::WaitUntilIdleFor(QuitWaitForSaves))
    Logging::LogWarning("[SAVE] Quitting while a save is still being written");
}

engine::Routine SaveGameManager::LateResetFreePosRoutine() {
  co_await engine::WaitSeconds(LateResetFreePosSeconds);
  LateResetFreePos();
}
