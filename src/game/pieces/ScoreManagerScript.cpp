/*
 * Keeps the score of the running game and a stored best for each board kind, and animates both
 * numbers on screen. SetScore stores the real value at once and starts a routine that walks the
 * shown value up to it; a beaten best is written to the preference store first and gets a count-up
 * of its own. Both kinds of count-up share one handle list, so StopCountUps ends them together.
 * Awake carries an old single best over to the two keys and creates the missing ones.
 */
#include "game/pieces/ScoreManagerScript.h"

#include <string>

#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/board/GridManagerScript.h"
#include "game/base/GameData.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/services/AchivementManagerScript.h"

using engine::PlayerPrefs;

std::string_view ScoreManagerScript::KeyHighScore() {
  return GridManagerScript::IsHexGrid() ? KeyHighScoreHex : KeyHighScoreSquare;
}

int ScoreManagerScript::StoredHighScore() { return Vantile::GameData::ReadStoredScore(KeyHighScore()); }

void ScoreManagerScript::SetScore(int value) {
  // Taken before the overwrite, because listeners get the difference: a change from 30 to 45 is
  // reported as (45, 15).
  const int oldScore = score;
  score = value;
  // Strictly greater: with a stored best of 120, a score of 120 is no new best and 121 is.
  if (StoredHighScore() < value) {
    SetHighScore(value);
    _newBest = true;
  }
  _countUps.push_back(StartRoutine(ScoreCounter()));
  if (AchivementManagerScript* achievements = AchivementManagerScript::Instance()) achievements->CheckAchivementProgress(score);
  if (!OnScoreChanged.empty()) OnScoreChanged.Invoke(score, value - oldScore);
}

void ScoreManagerScript::InitScore(int value) {
  StopCountUps();
  score = value;
  countingScore = value;
  // The zero test keeps a fresh game from counting as a new best when the stored one is 0 as well.
  _newBest = value > 0 && value >= StoredHighScore();
  ShowText(scoreText, countingScore);
}

int ScoreManagerScript::HighScore() const { return StoredHighScore(); }

void ScoreManagerScript::SetHighScore(int value) {
  PlayerPrefs::SetInt(KeyHighScore(), value);
  _countUps.push_back(StartRoutine(HighScoreCounter()));
}

void ScoreManagerScript::InitHighScore() {
  countingHighScore = StoredHighScore();
  UpdateHighScoreView();
}

void ScoreManagerScript::UpdateHighScoreView() { ShowText(highScoreText, StoredHighScore()); }

void ScoreManagerScript::ResetScoreStatistics() {
  // A count-up still running would go on writing its text after the reset.
  StopCountUps();
  score = 0;
  countingScore = 0;
  countingHighScore = 0;
  _newBest = false;
  ShowText(scoreText, 0);
  UpdateHighScoreView();
}

void ScoreManagerScript::PerformChecksOnHighScoreConsistency() {
  // The migration must come first: the existence check writes 0 under missing keys, after which
  // HasKey would stop the old score from being copied.
  PerformCheckOnMigrationToSeparateHighScores();
  PerformCheckOnHighScoresExistence();
}

void ScoreManagerScript::SetTimer(int seconds) { StartRoutine(TimerCoroutine(seconds)); }

void ScoreManagerScript::Awake() {
  scoreManagerInstance = this;
  PerformChecksOnHighScoreConsistency();
}

// A player coming from the single-high-score version keeps that score on both boards.
void ScoreManagerScript::PerformCheckOnMigrationToSeparateHighScores() {
  for (std::string_view key : {KeyHighScoreHex, KeyHighScoreSquare}) {
    if (!PlayerPrefs::HasKey(key) && PlayerPrefs::HasKey(KeyHighScoreLegacy))
      PlayerPrefs::SetInt(key, Vantile::GameData::ReadStoredScore(KeyHighScoreLegacy));
  }
  // The old key is what tells the session recording that this player came from before it.
  if (Vantile::GameData::ReadStoredScore(KeyHighScoreLegacy) != 0) Vantile::GameData::SetPlayedBeforeRecording(true);
  // Deleted last, since the copies and the flag above read it.
  PlayerPrefs::DeleteKey(KeyHighScoreLegacy);
}

void ScoreManagerScript::PerformCheckOnHighScoresExistence() {
  for (std::string_view key : {KeyHighScoreHex, KeyHighScoreSquare})
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 0);
}

void ScoreManagerScript::ShowText(const engine::Ref<engine::Text>& target, int value) {
  if (engine::Text* t = target.Get()) t->text = std::to_string(value);
}

void ScoreManagerScript::StopCountUps() {
  for (engine::RoutineHandle h : _countUps) StopRoutine(h);
  _countUps.clear();
}

void ScoreManagerScript::ForgetEndedCountUps() {
  std::erase_if(_countUps, [this](engine::RoutineHandle h) { return !world().routines().IsRunning(h); });
}

// Every change starts one more count-up; those already running keep going, so quick changes
// raise the shown value faster, and all of them end when it reaches the score.
engine::Routine ScoreManagerScript::ScoreCounter() {
  ForgetEndedCountUps();
  // With a wait of 0.025 seconds a step, one count-up needs about half a second for 20 points. The
  // loop only counts upwards; InitScore is the way to show a lower value.
  while (countingScore < score) {
    ++countingScore;
    ShowText(scoreText, countingScore);
    co_await engine::WaitSeconds(countingScoreWait);
  }
}

engine::Routine ScoreManagerScript::HighScoreCounter() {
  ForgetEndedCountUps();
  // The target is read again at each step, so a best raised meanwhile extends a running count-up.
  while (countingHighScore < StoredHighScore()) {
    ++countingHighScore;
    ShowText(highScoreText, countingHighScore);
    co_await engine::WaitSeconds(countingScoreWait);
  }
}

engine::Routine ScoreManagerScript::TimerCoroutine(int seconds) {
  using Texts = Vantile::Localization::LocalizedTextFacade;
  // Zero is shown too: 3 gives 3, 2, 1, 0, and the text is cleared after about four seconds.
  for (int n = seconds; n >= 0; --n) {
    if (engine::Text* t = timerText.Get()) t->text = Texts::Fill(Texts::TimerFormat(), "{time}", std::to_string(n));
    co_await engine::WaitSeconds(1.0f);
  }
  if (engine::Text* t = timerText.Get()) t->text.clear();
}
