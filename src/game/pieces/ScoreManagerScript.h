#pragma once
// The score of the game in progress and one high score per board kind in the preference store,
// shown with a counting-up animation; tells listeners how much each change added.
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/EngineForward.h"

class ScoreManagerScript : public engine::Component {
 public:
  static ScoreManagerScript* Instance() { return scoreManagerInstance.Get(); }

  static constexpr std::string_view KeyHighScoreHex = "highScoreHex";
  static constexpr std::string_view KeyHighScoreSquare = "highScoreSquare";
  static constexpr std::string_view KeyHighScoreLegacy = "highScore";
  // The high-score key of the current board kind.
  static std::string_view KeyHighScore();

  int Score() const { return score; }
  // The value the score text shows now (it counts up towards Score()).
  int ShownScore() const { return countingScore; }
  int ShownHighScore() const { return countingHighScore; }
  // The stored high score of the current board kind, without a live manager (0 when missing).
  static int StoredHighScore();
  // Stores the score, raises the high score past it, starts a count-up, raises OnScoreChanged.
  void SetScore(int value);
  // Sets the score and its shown value at once, without counting.
  void InitScore(int value);
  // The stored high score of the current board kind (0 when missing).
  int HighScore() const;
  // This game raised the board's high score (a resumed game whose score is the high score counts).
  bool NewBestThisGame() const { return _newBest; }
  void SetHighScore(int value);
  void InitHighScore();
  void UpdateHighScoreView();
  void ResetScoreStatistics();
  void PerformChecksOnHighScoreConsistency();
  void SetTimer(int seconds);

  // (new score, amount added)
  engine::Event<int, int> OnScoreChanged;

  // Set in the scene (public so fixtures can wire them too).
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> highScoreText;
  engine::Ref<engine::Text> timerText;  // only SetTimer writes it

 protected:
  void Awake() override;

 private:
  static void PerformCheckOnMigrationToSeparateHighScores();
  static void PerformCheckOnHighScoresExistence();
  engine::Routine ScoreCounter();
  engine::Routine HighScoreCounter();
  engine::Routine TimerCoroutine(int seconds);
  static void ShowText(const engine::Ref<engine::Text>& target, int value);
  void StopCountUps();
  void ForgetEndedCountUps();

  static inline engine::Ref<ScoreManagerScript> scoreManagerInstance;
  int score = 0;
  int countingScore = 0;
  int countingHighScore = 0;
  bool _newBest = false;
  float countingScoreWait = 0.025f;  // seconds, the step of both count-ups
  std::vector<engine::RoutineHandle> _countUps;  // running score and high-score count-ups
};
