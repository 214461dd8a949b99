// The starting boards of levels: reading level files of both board kinds, the random boards of
// levels without a file, and laying a board out when its level loads.
#include <cstdlib>
#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Tweens.h"
#include "game/rules/BlockState.h"
#include "game/board/CellScript.h"
#include "game/base/ConstanceAndTags.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/services/AudioManager.h"
#include "game/base/Logging.h"
#include "game/board/SceneManagerScript.h"

namespace Vantile {
namespace {

constexpr int kRowLength = 10;

std::vector<std::vector<CellData>> EmptyRows(int rows) {
  return std::vector<std::vector<CellData>>(static_cast<size_t>(rows), std::vector<CellData>(kRowLength));
}

// A token is the state digit then the picture digit. A starting block is normal, cracked or
// ice; a bomb that is already exploding cannot start a level.
std::optional<CellData> ParseToken(std::string_view token, std::string& error) {
  if (token.size() == 2 && token[0] >= '0' && token[0] <= '2' && token[1] >= '0' &&
      token[1] - '0' <= SceneManagerScript::bombIndex)
    return CellData{token[1] - '0', token[0] - '0'};
  error = "\"" + std::string(token) + "\" is not a block (state 0-2, then picture 0-" +
          std::to_string(SceneManagerScript::bombIndex) + ")";
  return std::nullopt;
}

// The file's lines, a line feed apart; a carriage return before it is tolerated.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t\r\v\f") == std::string_view::npos; }

void CountShapes(Level& level) {
  level.ShapesCount = 0;
  for (const auto& row : level.Shapes)
    for (const CellData& cell : row) level.ShapesCount += cell.Type != 0 ? 1 : 0;
}

// A block of colour `colour` (or a bomb) with a random state, or none, as the random boards draw.
CellData RandomCell(int colour) {
  if (engine::Random::Range(0.0f, 1.0f) >= LevelManager::_blockSpawnProbabilityForRandomLevel) return {};
  const bool bomb = engine::Random::Range(0.0f, 1.0f) < LevelManager::_bombSpawnProbabilityForRandomLevel;
  return CellData{bomb ? SceneManagerScript::bombIndex : colour, LevelManager::GetRandomState()};
}

}  // namespace

std::optional<Level> LevelManager::GetLevelData(int number) {
  return GridManagerScript::IsHexGrid() ? GetHexLevelData(number) : GetBlocksLevelData(number);
}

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
  std::optional<Level> level = !text ? std::nullopt : hex ? ParseHexLevel(*text, error) : ParseBlocksLevel(*text, error);
  if (!level) {
    Logging::LogWarning("Level file " + path + (text ? " does not read: " + error : std::string(" is missing")) +
                        "; level " + std::to_string(levelNumber) + " gets a random board");
    return std::nullopt;
  }
  level->Number = levelNumber;
  level->Message = GetLevelMessage(levelNumber, _levelsConfig.GetLevelConfigOrCreateDefault(levelNumber - 1, hex).Messages);
  return level;
}

std::optional<std::vector<CellData>> LevelManager::ParseBlocksLevelLineToData(std::string_view line, std::string& error) {
  std::vector<CellData> row(kRowLength);
  size_t column = 0;
  size_t at = 0;
  constexpr std::string_view blanks = " \t\r\v\f";
  while ((at = line.find_first_not_of(blanks, at)) != std::string_view::npos) {
    const size_t end = std::min(line.find_first_of(blanks, at), line.size());
    if (column == row.size()) {
      error = "more than " + std::to_string(kRowLength) + " blocks";
      return std::nullopt;
    }
    std::optional<CellData> cell = ParseToken(line.substr(at, end - at), error);
    if (!cell) return std::nullopt;
    row[column++] = *cell;
    at = end;
  }
  return row;
}

std::optional<Level> LevelManager::ParseBlocksLevel(std::string_view text, std::string& error) {
  const std::vector<std::string_view> lines = Lines(text);
  if (static_cast<int>(lines.size()) < BlockLevelLinesCount) {
    error = "it has " + std::to_string(lines.size()) + " lines, not " + std::to_string(BlockLevelLinesCount);
    return std::nullopt;
  }
  Level level;
  level.Shapes = EmptyRows(BlockLevelLinesCount);
  for (int k = 0; k < BlockLevelLinesCount; ++k) {
    std::optional<std::vector<CellData>> row = ParseBlocksLevelLineToData(lines[static_cast<size_t>(k)], error);
    if (!row) {
      error = "line " + std::to_string(k + 1) + ": " + error;
      return std::nullopt;
    }
    // The file reads top row first.
    level.Shapes[static_cast<size_t>(BlockLevelLinesCount - 1 - k)] = std::move(*row);
  }
  CountShapes(level);
  return level;
}

bool LevelManager::IsHexBoardCell(int x, int y) {
  if (y < 0 || y >= HexLevelLinesCount) return false;
  return y <= 4 ? x >= 4 - y && x <= 8 : x >= 0 && x <= 12 - y;
}

std::optional<Level> LevelManager::ParseHexLevel(std::string_view text, std::string& error) {
  const std::vector<std::string_view> lines = Lines(text);
  if (static_cast<int>(lines.size()) < HexLevelLinesCount) {
    error = "it has " + std::to_string(lines.size()) + " lines, not " + std::to_string(HexLevelLinesCount);
    return std::nullopt;
  }
  Level level;
  level.Shapes = EmptyRows(HexLevelLinesCount);
  for (int k = 0; k < HexLevelLinesCount; ++k) {
    const int y = HexLevelLinesCount - 1 - k;
    // Rows above the middle one lean left: their first position is a column before the board's.
    const int offset = y <= 4 ? 0 : 4 - y;
    const std::string_view line = lines[static_cast<size_t>(k)];
    size_t at = 0;
    for (int j = 0; at <= line.size(); ++j) {
      const size_t end = std::min(line.find(' ', at), line.size());
      const std::string_view token = line.substr(at, end - at);
      at = end + 1;
      if (IsBlank(token)) continue;
      std::optional<CellData> cell = ParseToken(token, error);
      const int x = j + offset;
      if (cell && cell->Type != 0 && !IsHexBoardCell(x, y)) {
        error = "\"" + std::string(token) + "\" at position " + std::to_string(j) + " is off the board";
        cell.reset();
      }
      if (!cell) {
        error = "line " + std::to_string(k + 1) + ": " + error;
        return std::nullopt;
      }
      if (x >= 0 && x < kRowLength) level.Shapes[static_cast<size_t>(y)][static_cast<size_t>(x)] = *cell;
    }
  }
  CountShapes(level);
  return level;
}

Level LevelManager::GenerateRandomLevel(int levelNumber, bool levelTypeIsHex) {
  return levelTypeIsHex ? GenerateRandomHexLevel(levelNumber) : GenerateRandomBlockLevel(levelNumber);
}

int LevelManager::GetRandomState() { return engine::Random::Range(0, 3); }

Level LevelManager::GenerateRandomHexLevel(int levelNumber) {
  Level level;
  level.Number = levelNumber;
  level.Shapes = EmptyRows(HexLevelLinesCount);
  const int colour = engine::Random::Range(1, 6);
  for (int y = 0; y < HexLevelLinesCount; ++y)
    for (int x = 0; x < kRowLength; ++x)
      if (IsHexBoardCell(x, y)) level.Shapes[static_cast<size_t>(y)][static_cast<size_t>(x)] = RandomCell(colour);
  CountShapes(level);
  return level;
}

Level LevelManager::GenerateRandomBlockLevel(int levelNumber) {
  Level level;
  level.Number = levelNumber;
  level.Shapes = EmptyRows(BlockLevelLinesCount);
  const int colour = engine::Random::Range(1, 6);
  // A long run of blocks would hand the player a line almost for free, so runs are cut short:
  // the counters carry over from one row (or column) to the next on purpose.
  int run = 0;
  for (auto& row : level.Shapes)
    for (CellData& cell : row) {
      if (run > 4) {
        run = 0;
        continue;
      }
      cell = RandomCell(colour);
      run = cell.Type != 0 ? run + 1 : 0;
    }
  int vertical = 0;
  for (int x = 0; x < kRowLength; ++x)
    for (auto& row : level.Shapes) {
      CellData& cell = row[static_cast<size_t>(x)];
      if (cell.Type == 0) {
        vertical = 0;
      } else if (++vertical > 4) {
        cell = {};
        vertical = 0;
      }
    }
  CountShapes(level);
  return level;
}

engine::Transform* LevelManager::LevelShapesRoot() {
  GridManagerScript* grid = GridManagerScript::Instance();
  if (grid == nullptr) return nullptr;
  // On the board itself, so a block takes a board cell's scale as its own.
  engine::GameObject* root = _levelShapesRoot.Get();
  if (root == nullptr || root->transform().parent() != &grid->transform()) {
    root = world().CreateGameObject("Level Shapes", &grid->transform());
    _levelShapesRoot = root;
  }
  return &root->transform();
}

void LevelManager::LoadLevel(const Level& level) {
  GridManagerScript* grid = GridManagerScript::Instance();
  engine::Transform* root = LevelShapesRoot();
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
        if (data.Type == 0 || cell == nullptr || (old != nullptr && !old->destroying)) continue;
        engine::GameObject* object = world().Instantiate(_shapePrefab, root);
        auto* block = object != nullptr ? object->GetComponent<ShapeScript>() : nullptr;
        if (block == nullptr) {
          Logging::LogError("The starting block template has no ShapeScript");
          if (object != nullptr) world().Destroy(object);
          break;
        }
        object->transform().SetPosition(cell->transform().position());
        object->transform().localScale = {0, 0, 0};
        block->spriteIndex = data.Type;
        if (scene != nullptr) block->SetThemeSprite(scene->GetCurrentThemeSprite(data.Type));
        block->UpdateState(static_cast<BlockState>(data.State));
        grid->SetClearanceGridValue(at, 1);
        grid->SetFittedShapeGridValue(at, block);
        engine::Tweens::DOScale(object->transform(), scale, ShapePopDuration)
            .SetEase(engine::Ease::OutElastic)
            .SetDelay(engine::Random::Range(0.0f, ShapePopMaximumDelay));
      }
  }
  MarkLevelLoadedNow();
  AudioManager::PlayAudioClip(ConstanceAndTags::AUDIO_CLICK, 1, 1);
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) {
    tray->SetCurrentShapesCollidersActive(true);
    StartRoutine(tray->CheckIfCurrentShapesFit());
  }
  _loadEnd = StartRoutine(LevelLoadAnimationEndDelay(ShapePopDuration));
}

engine::Routine LevelManager::LevelLoadAnimationEndDelay(float delay) {
  co_await engine::WaitSeconds(delay);
  if (!OnNewLevelLoaded.empty()) OnNewLevelLoaded.Invoke();
  // The checks made while the board changed were skipped, so one runs on the new board: without
  // it a board that leaves no place for any tray piece would wait for ever.
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->CheckMovesAfterChange();
}

}  // namespace Vantile
