#pragma once
// Level progression. A level load clears the board (its blocks shrink away and are paid out as a
// bonus), shows the level's banner and hands the board back to the player. The level table, the
// level boards and the level-up check join with the levels work: until then every level has the
// default points, no message and an empty starting board.
#include <string>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "game/ui/Singleton.h"

namespace Vantile {

class LevelManager : public Singleton<LevelManager> {
 public:
  engine::Event<> OnNewLevelStartLoading;
  engine::Event<> OnNewLevelLoaded;

  // The current level's number (its config's Level), 0 when there is none.
  int CurrentLevel() const;
  int CurrentLevelScoreProgress() const { return _levelScoreProgress; }
  // True from a level load until a score change that does not reach a level.
  bool LastMoveNextLevelWasAchieved() const { return _lastMoveNextLevelWasAchieved; }

  void LoadNextLevel();
  void ResetState();
  void ResetStateToMod5LevelFromCurrent();
  void SetLevelConfigurationAndProgress(int levelProgressScore, int levelNumber);
  void SetLevelConfigurationByUserTotalScore(int score);
  // Marks now (engine clock) as the moment the current level's blocks were laid out.
  void MarkLevelLoadedNow();
  bool LoadingNewLevel() const { return _loadingNewLevel; }

  // Scene values: where the clearing bonus rises, and the level banner's times.
  engine::Vec3 _scorePosition{0, 2.5f, 0};
  float _newLevelBannerDuration = 1.6f;
  float _blockSkipDuration = 0.4f;

  static constexpr float ClearDelaySeconds = 0.5f;     // from the load to the board's clearing
  static constexpr float BlockShrinkSeconds = 0.6f;    // a cleared block shrinks away
  static constexpr float BlockShrinkMaxDelay = 0.3f;   // blocks start shrinking at random up to this
  static constexpr float StartingBlocksSeconds = 0.6f; // the starting blocks pop in

  engine::Routine ClearBoardAndLoadLevel(int level);

 private:
  int _nextLevel = 1;
  int _levelScoreProgress = 0;
  bool _lastMoveNextLevelWasAchieved = false;
  bool _loadingNewLevel = false;
  engine::RoutineHandle _loading;
};

}  // namespace Vantile
