#pragma once
// Level progression. Each level needs a number of points gathered from its start (the level
// table, per board kind); reaching them clears the board (its blocks are paid out as a bonus),
// shows the level's banner and lays out the new level's starting board: from the level's file
// when the table names one, else a random board.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "game/base/Singleton.h"
#include "game/pieces/Level.h"
#include "game/pieces/LevelsConfig.h"

class GridManagerScript;
class ScoreManagerScript;

namespace Vantile {

class ILevelConfigService;

class LevelManager : public Singleton<LevelManager> {
 public:
  engine::Event<> OnNewLevelStartLoading;
  engine::Event<> OnNewLevelLoaded;

  // The points of the level being worked towards: the scale of the progress bar.
  static inline int _levelScoreInterval = 0;

  // The current level's number (its config's Level), 0 when there is none.
  int CurrentLevel() const { return _currentLevelConfig ? _currentLevelConfig->Level : 0; }
  int CurrentLevelScoreProgress() const { return _levelScoreProgress; }
  // True from a level load until a score change that does not reach a level.
  bool LastMoveNextLevelWasAchieved() const { return _lastMoveNextLevelWasAchieved; }
  const std::optional<LevelConfig>& CurrentLevelConfig() const { return _currentLevelConfig; }
  const std::optional<LevelConfig>& NextLevelConfig() const { return _nextLevelConfig; }
  const LevelsConfig& Levels() const { return _levelsConfig; }
  // Replaces the level table (tests, or a table read again).
  void SetLevelsConfig(LevelsConfig config) { _levelsConfig = std::move(config); }

  void LoadNextLevel();
  void ResetState();
  void ResetStateToMod5LevelFromCurrent();
  void SetLevelConfigurationAndProgress(int levelProgressScore, int levelNumber);
  void SetLevelConfigurationByUserTotalScore(int score);
  // Shows `score` points of progress on the bar, in tenths of the level's points.
  void SetLevelProgressFeedback(int score, bool immediate, bool halfway);
  void HandleScoreChanged(int score, int scoreAdded);
  void HandleLineClearAnimationFinished();
  void SetLevelScoreInterval();
  // Marks now (engine clock) as the moment the current level's blocks were laid out.
  void MarkLevelLoadedNow();
  bool LoadingNewLevel() const { return _loadingNewLevel; }
  // The banner text for this showing of the level: each showing takes the next one, in turn.
  static std::string GetLevelMessage(int levelNumber, const std::vector<std::string>& messages);

  // Starting boards. The level file of a level number of the board kind in play, or none when
  // the table names no file for it or the file is missing or does not read (logged).
  std::optional<Level> GetLevelData(int number);
  std::optional<Level> GetBlocksLevelData(int levelNumber);
  std::optional<Level> GetHexLevelData(int levelNumber);
  // The file name the table gives the level, or "" when it gives none.
  std::string GetLevelUUID(int levelNumber) const;
  // One line of a square level file: up to 10 two-digit tokens (state, then picture) separated
  // by white space; none with `error` set when a token does not read.
  static std::optional<std::vector<CellData>> ParseBlocksLevelLineToData(std::string_view line, std::string& error);
  // A whole level file of either kind; none with `error` naming the line when it does not read.
  static std::optional<Level> ParseBlocksLevel(std::string_view text, std::string& error);
  static std::optional<Level> ParseHexLevel(std::string_view text, std::string& error);
  // Whether (x, y) is a cell of the hex board: row y holds 9 - |y - 4| cells.
  static bool IsHexBoardCell(int x, int y);
  static Level GenerateRandomLevel(int levelNumber, bool levelTypeIsHex);
  static Level GenerateRandomHexLevel(int levelNumber);
  static Level GenerateRandomBlockLevel(int levelNumber);
  static int GetRandomState();
  // Puts the level's starting blocks on the board, popping in; the level counts as loaded
  // once they have grown.
  void LoadLevel(const Level& level);
  engine::Routine LevelLoadAnimationEndDelay(float delay);

  // Scene values: the template of a starting block.
  engine::World::Builder _shapePrefab;

  // Scene values: where the clearing bonus rises, and the level banner's times.
  engine::Vec3 _scorePosition{0, 4, 0};
  float _newLevelBannerDuration = 4;
  float _blockSkipDuration = 1;

  static constexpr int MaxStoredLevel = 1000000;  // the highest level a saved game can restore
  static constexpr float ClearDelaySeconds = 0.5f;    // from the load to the board's clearing
  // A block shrinks away or pops in over this, after a random delay of up to the maximum.
  static constexpr float ShapePopDuration = 0.6f;
  static constexpr float ShapePopMaximumDelay = 0.3f;
  static constexpr int BlockLevelLinesCount = 10;
  static constexpr int HexLevelLinesCount = 9;

  // `paysBonus`: whether the blocks cleared off the board are paid out (a level reached by play);
  // a reset clears a board that earned nothing.
  engine::Routine ClearBoardAndLoadLevel(Level level, bool paysBonus = true);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // After a score change or a line-clear end: the next level when its points are reached.
  void CheckNextLevelReached();
  void ClearLevelState();
  // LoadNextLevel, with whether the board's clearing pays its blocks out.
  void LoadLevelAfter(bool reachedByPlay);
  engine::Transform* LevelShapesRoot();
  // The level file of the level number on that board kind, read and parsed (GetLevelUUID names it).
  std::optional<Level> ReadLevelFile(int levelNumber, bool hex);

  std::shared_ptr<ILevelConfigService> _levelConfigService;
  LevelsConfig _levelsConfig;
  std::optional<LevelConfig> _currentLevelConfig;
  std::optional<LevelConfig> _nextLevelConfig;
  int _nextLevel = 1;
  int _levelScoreProgress = 0;
  bool _lastMoveNextLevelWasAchieved = false;
  bool _loadingNewLevel = false;
  double timeLevelLoaded = 0;  // real seconds of the engine clock
  engine::RoutineHandle _loading;
  engine::RoutineHandle _loadEnd;
  // The parent of the starting blocks, made again when the board it sits on was rebuilt.
  engine::Ref<engine::GameObject> _levelShapesRoot;
  // The publishers this manager listens to, to leave them when it goes first.
  engine::Ref<ScoreManagerScript> _scores;
  engine::Ref<GridManagerScript> _board;
  int _scoreChangedId = 0;
  int _lineClearFinishedId = 0;
};

}  // namespace Vantile
