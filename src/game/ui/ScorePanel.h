#pragma once
// The final score of a game: the score and the board kind's high score, with play again (from the
// retry level), home, and rate. The panel only raises events; ScoreController holds the behaviour.
#include <string>

#include "engine/Event.h"
#include "engine/Object.h"
#include "game/EngineForward.h"
#include "game/ui/PanelBase.h"

namespace Vantile::UI {

class ScorePanel : public PanelBase<ScorePanel> {
 public:
  static constexpr int LevelRetryInterval = 5;

  // The level a replay starts from: the current level rounded down to a multiple of five, at
  // least 1 (1-4 give 1, 5-9 give 5, 12 gives 10).
  static int RetryLevel(int currentLevel);

  // Fills in the score, the high score and the retry level, then fades in.
  void Show() override;

  // Bound to the buttons in the scene.
  void PlayAgainClick();
  void HomeScreenClick();
  void RateUsClick();

  // The panel says "New best!": the game it ends raised the board's high score.
  bool ShowsNewBest() const;

  engine::Event<> OnPlayAgainClicked;
  engine::Event<> OnHomeScreenClicked;
  engine::Event<> OnRateUsClicked;

  struct Config {
    engine::Ref<engine::Text> highScore;
    engine::Ref<engine::Text> score;
    engine::Ref<engine::Text> retryLevelText;  // optional
    engine::Ref<engine::Text> newBest;         // optional: shown for a new high score
  };
  void Configure(const Config& config);

 protected:
  void OnDestroy() override;
  Busy BusyWhileShown() const override { return Busy::AwaitingPlayer; }

 private:
  engine::Ref<engine::Text> _highScore;
  engine::Ref<engine::Text> _score;
  engine::Ref<engine::Text> _retryLevelText;
  engine::Ref<engine::Text> _newBest;
};

}  // namespace Vantile::UI
