#include "game/pieces/ScoreManagerScript.h"

std::string_view ScoreManagerScript::KeyHighScore() {
  // not built yet
  return {};
}

void ScoreManagerScript::SetScore(int /*value*/) {
  // not built yet
}

void ScoreManagerScript::InitScore(int /*value*/) {
  // not built yet
}

int ScoreManagerScript::HighScore() const {
  // not built yet
  return 0;
}

void ScoreManagerScript::SetHighScore(int /*value*/) {
  // not built yet
}

void ScoreManagerScript::InitHighScore() {
  // not built yet
}

void ScoreManagerScript::UpdateHighScoreView() {
  // not built yet
}

void ScoreManagerScript::ResetScoreStatistics() {
  // not built yet
}

void ScoreManagerScript::PerformChecksOnHighScoreConsistency() {
  // not built yet
}

void ScoreManagerScript::SetTimer(int /*seconds*/) {
  // not built yet
}

void ScoreManagerScript::Awake() {
  // not built yet
}

void ScoreManagerScript::PerformCheckOnMigrationToSeparateHighScores() {
  // not built yet
}

void ScoreManagerScript::PerformCheckOnHighScoresExistence() {
  // not built yet
}

engine::Routine ScoreManagerScript::ScoreCounter() {
  // not built yet
  co_return;
}

engine::Routine ScoreManagerScript::HighScoreCounter() {
  // not built yet
  co_return;
}

engine::Routine ScoreManagerScript::TimerCoroutine(int /*seconds*/) {
  // not built yet
  co_return;
}
