#pragma once
// Level progression. Each level needs a number of points gathered from its start (the level
// table, per board kind); reaching them clears the board (its blocks are paid out as a bonus),
// shows the level's banner and hands the board back to the player. Levels have no starting
// blocks of their own yet: every level starts on the empty board.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/pieces/Level.h"
#include "game/pieces/LevelsConfig.h"
#include "game/ui/Singleton.h"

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

  // Scene values: where the clearing bonus rises, and the level banner's times.
  engine::Vec3 _scorePosition{0, 4, 0};
  float _newLevelBannerDuration = 4;
  float _blockSkipDuration = 1;

  static constexpr int MaxStoredLevel = 1000000;  // the highest level a saved game can restore
  static constexpr float ClearDelaySeconds = 0.5f;     // from the load to the board's clearing
  static constexpr float BlockShrinkSeconds = 0.6f;    // a cleared block shrinks away
  static constexpr float BlockShrinkMaxDelay = 0.3f;   // blocks start shrinking at random up to this
  static constexpr float StartingBlocksSeconds = 0.6f; // the starting blocks pop in

  engine::Routine ClearBoardAndLoadLevel(Level level);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // After a score change or a line-clear end: the next level when its points are reached.
  void CheckNextLevelReached();
  void ClearLevelState();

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
  // The publishers this manager listens to, to leave them when it goes first.
  engine::Ref<ScoreManagerScript> _scores;
  engine::Ref<GridManagerScript> _board;
  int _scoreChangedId = 0;
  int _lineClearFinishedId = 0;
};

}  // namespace Vantile
