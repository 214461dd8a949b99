/*
 * Moves the game from level to level and keeps the progress towards the next one. Score changes
 * add to the progress, and both they and the end of a line clear check whether the next level's
 * points are reached. If so, the level records shift by one and a routine empties the board, pays
 * the clearing bonus, shows the banner and lays out the new level. While that routine runs,
 * further loads and checks are turned away. Resets take the same route without the bonus, whereas
 * restoring a save sets only the level records and the progress display.
 */
#include "game/pieces/LevelManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/base/ConstanceAndTags.h"
#include "game/base/GameData.h"
#include "game/base/Logging.h"
#include "game/board/Banner.h"
#include "game/board/DigitSpawnerScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/persistence/LevelStateProps.h"
#include "game/pieces/LevelsConfigService.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/ui/GamePlayPanelScript.h"
#include "game/ui/ServicesController.h"

namespace Vantile {
namespace {

void ProgressBarToZero(bool immediate) {
  if (auto* panel = GamePlayPanelScript::Instance()) panel->SetLevelProgress(0, immediate, false);
}

}  // namespace

// Uses the level service offered by the services controller when there is one, and otherwise
// creates its own.
void LevelManager::Awake() {
  ServicesController* services = ServicesController::Instance();
  _levelConfigService = services != nullptr ? services->LevelConfigService() : nullptr;
  if (!_levelConfigService) _levelConfigService = std::make_shared<LevelsConfigService>();
  if (std::optional<LevelsConfig> table = _levelConfigService->GetLevelsConfig()) {
    _levelsConfig = std::move(*table);
  } else {
    // The game goes on: every level is then a generated one with the default points.
    Logging::LogWarning("No level table: every level needs the default points");
  }
}

void LevelManager::Start() {
  // The handlers hold a handle, not `this`: either side may be destroyed first.
  engine::Ref<LevelManager> self(this);
  // The score and board objects are remembered with their subscription ids, so that OnDestroy
  // unsubscribes from the same objects and only if they still exist.
  if (ScoreManagerScript* scores = ScoreManagerScript::Instance()) {
    _scores = scores;
    _scoreChangedId = scores->OnScoreChanged.Add([self](int score, int scoreAdded) {
      if (LevelManager* live = self.Get()) live->HandleScoreChanged(score, scoreAdded);
    });
  }
  if (GridManagerScript* board = GridManagerScript::Instance()) {
    _board = board;
    _lineClearFinishedId = board->OnLineClearAnimationFinished.Add([self] {
      if (LevelManager* live = self.Get()) live->HandleLineClearAnimationFinished();
    });
  }
}

void LevelManager::OnDestroy() {
  if (ScoreManagerScript* scores = _scores.Get()) scores->OnScoreChanged.Remove(_scoreChangedId);
  if (GridManagerScript* board = _board.Get()) board->OnLineClearAnimationFinished.Remove(_lineClearFinishedId);
}

void LevelManager::LoadNextLevel() { LoadLevelAfter(true); }

// On entry _nextLevel is the number of the level to load; on return it is one higher.
// reachedByPlay decides only whether the clearing bonus is paid.
void LevelManager::LoadLevelAfter(bool reachedByPlay) {
  if (_loadingNewLevel) return;
  // Stays set through the whole load, because CheckNextLevelReached returns early then and lowers
  // it only at a later check that finds no new level.
  _lastMoveNextLevelWasAchieved = true;
  const long long seconds = static_cast<long long>(world().time().unscaledTime - timeLevelLoaded);
  AnalyticsManager::LevelUp(_nextLevel - 1, std::to_string(seconds));

  const bool hex = GridManagerScript::IsHexGrid();
  std::optional<Level> level = GetLevelData(_nextLevel);
  // The old next level becomes the current one. After a reset both records are empty, so the
  // current one is looked up instead. The lookup index is zero-based: with _nextLevel at 5, index
  // 4 is level 5 and index 5 is level 6, and _nextLevel then becomes 6.
  if (_currentLevelConfig) {
    _currentLevelConfig = _nextLevelConfig;
  }
  if (!_currentLevelConfig) _currentLevelConfig = _levelsConfig.GetLevelConfigOrCreateDefault(_nextLevel - 1, hex);
  _nextLevelConfig = _levelsConfig.GetLevelConfigOrCreateDefault(_nextLevel, hex);
  ++_nextLevel;
  SetLevelScoreInterval();

  // A level without data of its own gets a generated board, and its banner text comes from the
  // level's table row.
  if (!level) {
    level = GenerateRandomLevel(_currentLevelConfig->Level, hex);
    level->Message = GetLevelMessage(level->Number, _currentLevelConfig->Messages);
  }
  if (!OnNewLevelStartLoading.empty()) OnNewLevelStartLoading.Invoke();
  // The handle is kept so that ClearLevelState can stop a load halfway.
  _loading = StartRoutine(ClearBoardAndLoadLevel(std::move(*level), reachedByPlay));
}

engine::Routine LevelManager::ClearBoardAndLoadLevel(Level level, bool paysBonus) {
  _loadingNewLevel = true;
  if (auto* panel = GamePlayPanelScript::Instance()) panel->SetCurrentLevel(level.Number);
  if (auto* tray = ShapeManagerScript::Instance()) tray->SetCurrentShapesCollidersActive(false);
  co_await engine::WaitSeconds(ClearDelaySeconds);

  // Every block left on the board shrinks away and counts towards the clearing bonus.
  int points = 0;
  if (GridManagerScript* grid = GridManagerScript::Instance()) {
    // The hex board has one row fewer than the square one.
    const int rows = GridManagerScript::IsHexGrid() ? 9 : 10;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < 10; ++x) {
        const Vector2Int cell{x, y};
        // Only cells that exist and are marked 1 are emptied; other clearance values stay as they
        // are.
        if (grid->GetCellGridValue(cell) == nullptr || grid->GetClearanceGridValue(cell) != 1) continue;
        grid->SetClearanceGridValue(cell, 0);
        ShapeScript* block = grid->GetFittedShapeGridValue(cell);
        // The cell is released at once, before the block has finished shrinking, so the new level
        // can be laid out while old blocks are still animating.
        grid->SetFittedShapeGridValue(cell, nullptr);
        if (block == nullptr) continue;
        points += block->GetPointsValue();
        block->destroying = true;
        engine::GameObject* object = &block->gameObject();
        // The block may be destroyed by something else before its tween ends, so the callback
        // holds a handle and does nothing once the object is gone.
        engine::Ref<engine::GameObject> ref(object);
        engine::Tweens::DOScale(object->transform(), engine::Vec3{0, 0, 0}, ShapePopDuration)
            .SetEase(engine::Ease::InElastic)
            .SetDelay(engine::Random::Range(0.0f, ShapePopMaximumDelay))
            .OnComplete([ref] {
              if (engine::GameObject* g = ref.Get()) g->world().Destroy(g);
            });
      }
  }
  AudioManager::PlayAudioClip(ConstanceAndTags::AUDIO_MULTIPLE_ROW_CLEAR, 1, 1);
  // The new level's own starting blocks are not paid for.
  if (const int bonus = points - level.ShapesCount; paysBonus && bonus > 0) {
    if (ScoreManagerScript* score = ScoreManagerScript::Instance()) score->SetScore(score->Score() + 2 * bonus);
    if (DigitSpawnerScript* spawner = DigitSpawnerScript::Instance()) spawner->SpawnNumber(2 * bonus, _scorePosition);
  }
  if (Banner* banner = Banner::Live())
    banner->Show(Localization::LocalizedTextFacade::NewLevelTitle(level.Number),
                 Localization::LocalizedTextFacade::LevelMessage(level.Message), nullptr, _newLevelBannerDuration,
                 _blockSkipDuration);
  // Zeroed after the bonus is paid, so points from the bonus do not count towards the level after
  // this one.
  _levelScoreProgress = 0;
  LoadLevel(level);
  SetLevelProgressFeedback(0, false, true);
  // Lowered last: until the new board is laid out, a score change must not start another load.
  _loadingNewLevel = false;
}

// Brings the level state back to "no level" before a new load. _loadingNewLevel must be lowered
// here, since a stopped routine never reaches its own last line and LoadLevelAfter would then
// refuse to start.
void LevelManager::ClearLevelState() {
  // A load still running belongs to the game being replaced.
  StopRoutine(_loading);
  StopRoutine(_loadEnd);
  _currentLevelConfig.reset();
  _nextLevelConfig.reset();
  _levelScoreProgress = 0;
  _loadingNewLevel = false;
  ProgressBarToZero(true);
}

void LevelManager::ResetState() {
  _nextLevel = 1;
  ClearLevelState();
  LoadLevelAfter(false);
}

// Goes back to the nearest multiple of five at or below the current level, or to level 1 when
// there is none: 13 gives 10, 5 stays 5 and 3 gives 1.
void LevelManager::ResetStateToMod5LevelFromCurrent() {
  const int current = _nextLevel - 1;
  _nextLevel = current / 5 <= 0 ? 1 : current / 5 * 5;
  ClearLevelState();
  LoadLevelAfter(false);
}

// Sets the level and progress of a restored game without touching the board or starting a load.
void LevelManager::SetLevelConfigurationAndProgress(int levelProgressScore, int levelNumber) {
  const bool hex = GridManagerScript::IsHexGrid();
  // Progress no game reaches (a damaged or edited save) is held where later points cannot
  // overflow it. Below 0 is the level's own (a total score short of its level's points).
  _levelScoreProgress = std::min(levelProgressScore, LevelStateProps::kMaxScore);
  if (_levelScoreProgress != levelProgressScore)
    Logging::LogWarning("[SAVE] Stored level progress " + std::to_string(levelProgressScore) +
                        " is out of range; using " + std::to_string(_levelScoreProgress));
  // A stored level below 1 cannot be played: it is the first level. One beyond any reachable level
  // (a damaged or edited save) is held at the highest, so the level after it still has a number.
  if (levelNumber > MaxStoredLevel) {
    Logging::LogWarning("[SAVE] Stored level " + std::to_string(levelNumber) + " is out of range; playing level " +
                        std::to_string(MaxStoredLevel));
    levelNumber = MaxStoredLevel;
  }
  // Level numbers start at 1 and table indexes at 0. For level 7 the current record is index 6,
  // _nextLevel becomes 8, and the current Level value, 7, is already the index of the record after
  // it.
  _currentLevelConfig = _levelsConfig.GetLevelConfigOrCreateDefault((levelNumber > 0 ? levelNumber : 1) - 1, hex);
  _nextLevel = _currentLevelConfig->Level + 1;
  _nextLevelConfig = _levelsConfig.GetLevelConfigOrCreateDefault(_currentLevelConfig->Level, hex);
  SetLevelScoreInterval();
  SetLevelProgressFeedback(_levelScoreProgress, true, false);
  if (auto* panel = GamePlayPanelScript::Instance()) panel->SetCurrentLevel(_currentLevelConfig->Level);
}

// Finds the level from a total score and keeps the remainder as progress: a score of 250 in a
// level whose running sum is 200 leaves 50.
void LevelManager::SetLevelConfigurationByUserTotalScore(int score) {
  const LevelConfig current = _levelsConfig.GetLevelConfigByScore(score, GridManagerScript::IsHexGrid());
  SetLevelConfigurationAndProgress(score - current.TotalRequiredPoints, current.Level);
}

// Shows progress as a share of the points the next level needs. Without a next level, or with an
// interval of 0 or less, the bar is shown full.
void LevelManager::SetLevelProgressFeedback(int score, bool immediate, bool halfway) {
  if (!_currentLevelConfig) return;
  float fraction = 1;
  if (_nextLevelConfig && _levelScoreInterval > 0) {
    // Whole tenths, rounded down, so the bar moves in steps.
    const long long tenths = static_cast<long long>(score) * 100 / _levelScoreInterval / 10;
    fraction = score > 0 ? static_cast<float>(tenths) / 10.0f : 0.0f;
  } else {
    halfway = true;
  }
  if (auto* panel = GamePlayPanelScript::Instance()) panel->SetLevelProgress(fraction, immediate, halfway);
}

void LevelManager::HandleScoreChanged(int /*score*/, int scoreAdded) {
  // Held at the largest int rather than wrapping to a negative progress.
  _levelScoreProgress = static_cast<int>(std::clamp<long long>(static_cast<long long>(_levelScoreProgress) + scoreAdded,
                                                               std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max()));
  // The display is updated before the check, so it shows the points that reached the level even
  // when a load follows.
  SetLevelProgressFeedback(_levelScoreProgress, false, true);
  CheckNextLevelReached();
}

// Checks again when the clear animation ends, even if no further score change arrives.
void LevelManager::HandleLineClearAnimationFinished() { CheckNextLevelReached(); }

void LevelManager::CheckNextLevelReached() {
  // The board is about to be emptied: the line clear that reached the level ending now, or the
  // clearing bonus, must not let the move check judge the board that is going away.
  if (_loadingNewLevel) return;
  // Points are counted per level, so progress is compared with the next record's own Points and
  // not with its running total. _nextLevel is above 1 once a level has been loaded or restored.
  if (_nextLevel > 1 && _nextLevelConfig && _levelScoreProgress >= _nextLevelConfig->Points) {
    LoadNextLevel();
  } else {
    _lastMoveNextLevelWasAchieved = false;
  }
}

// Must run after the level records change, because the progress bar divides by this value.
void LevelManager::SetLevelScoreInterval() {
  if (_nextLevelConfig) {
    _levelScoreInterval = _nextLevelConfig->Points;
  } else if (_currentLevelConfig) {
    _levelScoreInterval = _currentLevelConfig->Points;
  }
}

// Starts the clock for the level duration that LoadLevelAfter reports; unscaled time keeps it
// independent of the game's time scale.
void LevelManager::MarkLevelLoadedNow() { timeLevelLoaded = world().time().unscaledTime; }

// Steps through a level's messages, remembering the last index shown separately for each board
// kind and level. With three messages, a stored 2 becomes 3, which is out of range and wraps to 0;
// the same test catches a stored index left over from a longer list.
std::string LevelManager::GetLevelMessage(int levelNumber, const std::vector<std::string>& messages) {
  if (messages.empty()) return "";
  const bool hex = GridManagerScript::IsHexGrid();
  int i = (hex ? GameData::GetLastShownHexLevelMessage(levelNumber) : GameData::GetLastShownBlocksLevelMessage(levelNumber)) + 1;
  if (i < 0 || i >= static_cast<int>(messages.size())) i = 0;
  if (hex) {
    GameData::SetLastShownHexLevelMessage(levelNumber, i);
  } else {
    GameData::SetLastShownBlocksLevelMessage(levelNumber, i);
  }
  return messages[static_cast<size_t>(i)];
}

}  // namespace Vantile
