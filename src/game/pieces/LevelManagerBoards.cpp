// The starting boards of levels: the level files of both board kinds and the random boards of
// levels without a file (the rules read and draw them), and laying a board out when its level
// loads.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Tweens.h"
#include "game/rules/BlockState.h"
#include "game/rules/Deal.h"
#include "game/rules/LevelFile.h"
#include "game/board/CellScript.h"
#include "game/base/ConstanceAndTags.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/pieces/GameRandom.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/services/AudioManager.h"
#include "game/base/Logging.h"
#include "game/board/SceneManagerScript.h"

namespace Vantile {
namespace {

// ShapesCount is derived from Shapes, so this has to run after the rows are filled in and again if
// they are ever changed.
void CountShapes(Level& level) { level.ShapesCount = Rules::CountBlocks(level.Shapes); }

// A level of the rows a level file gave, its blocks counted.
std::optional<Level> LevelOf(std::optional<Rules::StartRows> rows) {
  // No rows means the parser refused the text. Passing none on lets ReadLevelFile log the parser's
  // error instead of laying out an empty board.
  if (!rows) return std::nullopt;
  Level level;
  level.Shapes = std::move(*rows);
  CountShapes(level);
  return level;
}

}  // namespace

std::optional<Level> LevelManager::GetLevelData(int number) {
  return GridManagerScript::IsHexGrid() ? GetHexLevelData(number) : GetBlocksLevelData(number);
}

// Searches the table of the board kind in play by each row's Level. A level past the table's end
// and a row without a UUID both give "", which ReadLevelFile takes as having no file, without a
// warning.
std::string LevelManager::GetLevelUUID(int levelNumber) const {
  for (const LevelConfig& row : _levelsConfig.GetLevelsConfiguration(GridManagerScript::IsHexGrid()))
    if (row.Level == levelNumber) return row.UUID;
  return "";
}

std::optional<Level> LevelManager::GetBlocksLevelData(int levelNumber) { return ReadLevelFile(levelNumber, false); }

std::optional<Level> LevelManager::GetHexLevelData(int levelNumber) { return ReadLevelFile(levelNumber, true); }

std::optional<Level> LevelManager::ReadLevelFile(int levelNumber, bool hex) {
  const std::string uuid = GetLevelUUID(levelNumber);
  if (uuid.empty()) return std::nullopt;
  const std::string path = (hex ? "Levels/Hex/" : "Levels/Blocks/") + uuid;
  std::optional<std::string> text = engine::Resources::LoadText(path);
  std::string error;
  // With no text nothing is parsed and `error` stays empty, so the warning below looks at `text`
  // to tell a missing file from one that does not read.
  std::optional<Level> level = !text ? std::nullopt : hex ? ParseHexLevel(*text, error) : ParseBlocksLevel(*text, error);
  if (!level) {
    Logging::LogWarning("Level file " + path + (text ? " does not read: " + error : std::string(" is missing")) +
                        "; level " + std::to_string(levelNumber) + " gets a random board");
    return std::nullopt;
  }
  level->Number = levelNumber;
  // The parsers give only rows, so the number and banner text are added here. The table index is
  // 0-based: level 7 takes its messages from index 6. A level past the table gets a generated row,
  // which has no messages.
  level->Message = GetLevelMessage(levelNumber, _levelsConfig.GetLevelConfigOrCreateDefault(levelNumber - 1, hex).Messages);
  return level;
}

std::optional<std::vector<CellData>> LevelManager::ParseBlocksLevelLineToData(std::string_view line, std::string& error) {
  // The rules take the scene's bombIndex as an argument. The file parsers and RandomLevel pass the
  // same one, so boards from either source agree on it.
  return Rules::ParseSquareLevelLine(line, SceneManagerScript::bombIndex, error);
}

std::optional<Level> LevelManager::ParseBlocksLevel(std::string_view text, std::string& error) {
  return LevelOf(Rules::ParseSquareLevelFile(text, SceneManagerScript::bombIndex, error));
}

bool LevelManager::IsHexBoardCell(int x, int y) { return Rules::IsHexStartCell(x, y); }

std::optional<Level> LevelManager::ParseHexLevel(std::string_view text, std::string& error) {
  return LevelOf(Rules::ParseHexLevelFile(text, SceneManagerScript::bombIndex, error));
}

Level LevelManager::GenerateRandomLevel(int levelNumber, bool levelTypeIsHex) {
  return levelTypeIsHex ? GenerateRandomHexLevel(levelNumber) : GenerateRandomBlockLevel(levelNumber);
}

int LevelManager::GetRandomState() {
  GameRandom random;
  return Rules::RandomBlockState(random);
}

namespace {

// Serves both board kinds. Only the number, the cells and their count are set, so Message keeps
// its default, unlike a level read from a file.
Level RandomLevel(int levelNumber, bool hex) {
  Level level;
  level.Number = levelNumber;
  GameRandom random;
  level.Shapes = Rules::RandomStartCells(hex, SceneManagerScript::bombIndex, random);
  CountShapes(level);
  return level;
}

}  // namespace

Level LevelManager::GenerateRandomHexLevel(int levelNumber) { return RandomLevel(levelNumber, true); }

Level LevelManager::GenerateRandomBlockLevel(int levelNumber) { return RandomLevel(levelNumber, false); }

engine::Transform* LevelManager::LevelShapesRoot() {
  GridManagerScript* grid = GridManagerScript::Instance();
  if (grid == nullptr) return nullptr;
  // On the board itself, so a block takes a board cell's scale as its own.
  engine::GameObject* root = _levelShapesRoot.Get();
  // A root that is gone, or whose parent is not the present board, is replaced by a new one under
  // the board. Otherwise the same root serves load after load.
  if (root == nullptr || root->transform().parent() != &grid->transform()) {
    root = world().CreateGameObject("Level Shapes", &grid->transform());
    _levelShapesRoot = root;
  }
  return &root->transform();
}

// Fills the board's free cells from the level's rows, then starts the tray and the end-of-load
// wait. Those last steps run even when no block could be laid, so a load still comes to its end
// without a board or a template.
void LevelManager::LoadLevel(const Level& level) {
  GridManagerScript* grid = GridManagerScript::Instance();
  engine::Transform* root = LevelShapesRoot();
  // This one cell lends its scale to every block as the size to grow to. Without it no block is
  // laid.
  CellScript* scaleCell = grid != nullptr ? grid->GetCellGridValue({5, 0}) : nullptr;
  if (grid != nullptr && root != nullptr && scaleCell != nullptr && _shapePrefab) {
    const engine::Vec3 scale = scaleCell->transform().localScale;
    SceneManagerScript* scene = SceneManagerScript::Instance();
    for (size_t y = 0; y < level.Shapes.size(); ++y)
      for (size_t x = 0; x < level.Shapes[y].size(); ++x) {
        const CellData& data = level.Shapes[y][x];
        const Vector2Int at{static_cast<int>(x), static_cast<int>(y)};
        CellScript* cell = grid->GetCellGridValue(at);
        // A block a line clear is still shrinking away leaves its cell to the new one.
        const ShapeScript* old = grid->GetFittedShapeGridValue(at);
        // Type 0 is an empty place in the level. A place with no cell on this board is passed over
        // too, and so is a cell whose block is not being destroyed, so a settled block is never
        // replaced.
        if (data.Type == 0 || cell == nullptr || (old != nullptr && !old->destroying)) continue;
        engine::GameObject* object = world().Instantiate(_shapePrefab, root);
        auto* block = object != nullptr ? object->GetComponent<ShapeScript>() : nullptr;
        if (block == nullptr) {
          Logging::LogError("The starting block template has no ShapeScript");
          // An instance without the script cannot be entered in the grid, so it is removed rather
          // than left under the root.
          if (object != nullptr) world().Destroy(object);
          break;
        }
        // The block's parent is the shared root, not its cell, so it has to be moved to the cell's
        // place explicitly.
        object->transform().SetPosition(cell->transform().position());
        // The tween below grows the block from this zero to `scale`.
        object->transform().localScale = {0, 0, 0};
        block->spriteIndex = data.Type;
        if (scene != nullptr) block->SetThemeSprite(scene->GetCurrentThemeSprite(data.Type));
        block->UpdateState(static_cast<BlockState>(data.State));
        // Both grids are written while the block is still at scale zero. The board's records
        // therefore hold it at once, and the fit check started below does not have to wait for the
        // animation.
        grid->SetClearanceGridValue(at, 1);
        grid->SetFittedShapeGridValue(at, block);
        // Each block draws its own delay, so they do not pop in together. With 0.6 seconds of
        // growth and up to 0.3 of delay, a block ends its tween between 0.6 and 0.9 seconds after
        // this.
        engine::Tweens::DOScale(object->transform(), scale, ShapePopDuration)
            .SetEase(engine::Ease::OutElastic)
            .SetDelay(engine::Random::Range(0.0f, ShapePopMaximumDelay));
      }
  }
  MarkLevelLoadedNow();
  AudioManager::PlayAudioClip(ConstanceAndTags::AUDIO_CLICK, 1, 1);
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) {
    tray->SetCurrentShapesCollidersActive(true);
    // Started after the loop has entered the new blocks in the grid, so the pieces are checked
    // against the new board, not the old one.
    StartRoutine(tray->CheckIfCurrentShapesFit());
  }
  // Waits ShapePopDuration, 0.6 seconds, before OnNewLevelLoaded is raised.
  _loadEnd = StartRoutine(LevelLoadAnimationEndDelay(ShapePopDuration));
}

engine::Routine LevelManager::LevelLoadAnimationEndDelay(float delay) {
  co_await engine::WaitSeconds(delay);
  // Listeners are called before the tray check below, so that check runs on whatever state they
  // leave.
  if (!OnNewLevelLoaded.empty()) OnNewLevelLoaded.Invoke();
  // The checks made while the board changed were skipped, so one runs on the new board: without
  // it a board that leaves no place for any tray piece would wait for ever.
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->CheckMovesAfterChange();
}

}  // namespace Vantile
