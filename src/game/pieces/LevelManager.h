#pragma once
// Level progression. Only the surface that the board, the saved game, the drag controller and the
// move check use so far is declared; the level table, the level boards and the level-up flow join
// with the levels work.
#include <string>

#include "engine/Event.h"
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

 private:
  int _nextLevel = 1;
  int _levelScoreProgress = 0;
  bool _lastMoveNextLevelWasAchieved = false;
  bool _loadingNewLevel = false;
};

}  // namespace Vantile
