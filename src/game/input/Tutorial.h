#pragma once
// The scripted first game of each mode. Only what the game flow calls so far is declared; the
// script, the hand and the step logic join with the tutorial work.
#include <optional>

#include "game/Vector2Int.h"
#include "game/ui/Singleton.h"

namespace Vantile {

class Tutorial : public Singleton<Tutorial> {
 public:
  bool PlayingTutorial() const { return _playingTutorial; }
  // The anchor the current piece must be dropped on; absent outside a tutorial step.
  std::optional<Vector2Int> Target() const { return _target; }
  void StartBlocksTutorial();
  void StartHexTutorial();

  // Whether a tutorial is running in the current scene (false when there is no tutorial object).
  static bool IsPlaying() {
    const Tutorial* t = Instance();
    return t != nullptr && t->PlayingTutorial();
  }

 private:
  bool _playingTutorial = false;
  std::optional<Vector2Int> _target;
};

}  // namespace Vantile
