#include "game/pieces/LevelManager.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/board/Banner.h"
#include "game/board/ConstanceAndTags.h"
#include "game/board/DigitSpawnerScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/services/AudioManager.h"
#include "game/ui/GamePlayPanelScript.h"

namespace Vantile {
namespace {

void ProgressBarToZero(bool immediate) {
  if (auto* panel = GamePlayPanelScript::Instance()) panel->SetLevelProgress(0, immediate, false);
}

}  // namespace

int LevelManager::CurrentLevel() const { return _nextLevel - 1; }

void LevelManager::LoadNextLevel() {
  if (_loadingNewLevel) return;
  // The "level reached by the last move" flag belongs to the level-up check, which comes with
  // the level table; without it no move reaches a level.
  const int level = _nextLevel++;
  if (!OnNewLevelStartLoading.empty()) OnNewLevelStartLoading.Invoke();
  _loading = StartRoutine(ClearBoardAndLoadLevel(level));
}

engine::Routine LevelManager::ClearBoardAndLoadLevel(int level) {
  _loadingNewLevel = true;
  if (auto* panel = GamePlayPanelScript::Instance()) panel->SetCurrentLevel(level);
  if (auto* tray = ShapeManagerScript::Instance()) tray->SetCurrentShapesCollidersActive(false);
  co_await engine::WaitSeconds(ClearDelaySeconds);

  // Every block left on the board shrinks away and counts towards the clearing bonus.
  int points = 0;
  if (GridManagerScript* grid = GridManagerScript::Instance()) {
    const int rows = GridManagerScript::IsHexGrid() ? 9 : 10;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < 10; ++x) {
        const Vector2Int cell{x, y};
        if (grid->GetCellGridValue(cell) == nullptr || grid->GetClearanceGridValue(cell) != 1) continue;
        grid->SetClearanceGridValue(cell, 0);
        ShapeScript* block = grid->GetFittedShapeGridValue(cell);
        grid->SetFittedShapeGridValue(cell, nullptr);
        if (block == nullptr) continue;
        points += block->GetPointsValue();
        block->destroying = true;
        engine::GameObject* object = &block->gameObject();
        engine::Ref<engine::GameObject> ref(object);
        engine::Tweens::DOScale(object->transform(), engine::Vec3{0, 0, 0}, BlockShrinkSeconds)
            .SetEase(engine::Ease::InElastic)
            .SetDelay(engine::Random::Range(0.0f, BlockShrinkMaxDelay))
            .OnComplete([ref] {
              if (engine::GameObject* g = ref.Get()) g->world().Destroy(g);
            });
      }
  }
  AudioManager::PlayAudioClip(ConstanceAndTags::AUDIO_MULTIPLE_ROW_CLEAR, 1, 1);
  // No level has starting blocks of its own yet, so all of the cleared blocks are paid out.
  constexpr int shapesCount = 0;
  if (const int bonus = points - shapesCount; bonus > 0) {
    if (ScoreManagerScript* score = ScoreManagerScript::Instance()) score->SetScore(score->Score() + 2 * bonus);
    if (DigitSpawnerScript* spawner = DigitSpawnerScript::Instance()) spawner->SpawnNumber(2 * bonus, _scorePosition);
  }
  if (Banner* banner = Banner::Live())
    banner->Show("Level " + std::to_string(level), "", nullptr, _newLevelBannerDuration, _blockSkipDuration);
  _levelScoreProgress = 0;
  ProgressBarToZero(false);
  _loadingNewLevel = false;
  if (auto* tray = ShapeManagerScript::Instance()) tray->SetCurrentShapesCollidersActive(true);
  co_await engine::WaitSeconds(StartingBlocksSeconds);
  MarkLevelLoadedNow();
  if (!OnNewLevelLoaded.empty()) OnNewLevelLoaded.Invoke();
}

void LevelManager::ResetState() {
  // A load still running belongs to the game being replaced.
  StopRoutine(_loading);
  _nextLevel = 1;
  _levelScoreProgress = 0;
  _lastMoveNextLevelWasAchieved = false;
  _loadingNewLevel = false;
  ProgressBarToZero(true);
  LoadNextLevel();
}

void LevelManager::ResetStateToMod5LevelFromCurrent() {
  StopRoutine(_loading);
  const int current = _nextLevel - 1;
  _nextLevel = current / 5 <= 0 ? 1 : current / 5 * 5;
  _levelScoreProgress = 0;
  _loadingNewLevel = false;
  ProgressBarToZero(true);
  LoadNextLevel();
}

void LevelManager::SetLevelConfigurationAndProgress(int levelProgressScore, int levelNumber) {
  _levelScoreProgress = levelProgressScore;
  _nextLevel = levelNumber > 0 ? levelNumber + 1 : 2;
  if (auto* panel = GamePlayPanelScript::Instance()) panel->SetCurrentLevel(_nextLevel - 1);
}

void LevelManager::SetLevelConfigurationByUserTotalScore(int /*score*/) { _levelScoreProgress = 0; }

void LevelManager::MarkLevelLoadedNow() {}

}  // namespace Vantile
