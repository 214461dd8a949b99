#pragma once
#include <string>
// The heads-up display of a running game: the level label, the level progress, the revive
// counter, and the pause, skin and leaderboard buttons. The back key opens the pause panel while
// a game is played.
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/EngineForward.h"
#include "game/WorldState.h"
#include "game/base/IBusy.h"

namespace Vantile {

class ProgressBar;

class GamePlayPanelScript : public engine::Component, public IBusy {
 public:
  static GamePlayPanelScript* Instance() { return _instance().Get(); }

  // Shows the current board kind's revive count.
  void UpdateCurrentRevives();
  // Forwards to the level progress bar.
  void SetLevelProgress(float progress, bool immediate, bool halfway);
  void SetCurrentLevel(int level);
  // Hide or show both the level label and the progress bar (hidden during the tutorial).
  void DisableLevelProgress();
  void EnableLevelProgress();
  void OnPauseButtonClick();
  // Plays the click sound; nothing else.
  void OnLeaderboadButtonClick();
  void OpenSkinPanel();
  // Offers to unlock the colour mode for one ad.
  void ShowColorModeUnlockDialog();
  void ClickedThemeSwitch();
  // Stores the unlock, then flips the colour mode.
  static void HandleThemeSwitchRewardCompleted();

  float ShownProgress() const { return _shownProgress; }
  int ShownLevel() const { return _shownLevel; }
  // Moving while something of the top bar plays out: the progress bar filling, the halfway
  // pop-up's burst.
  Busy BusyNow() const override;

  // Set in the scene (public so fixtures can wire them too).
  engine::Ref<engine::Text> _currentLevel;
  engine::Ref<engine::Text> _currentRevives;
  engine::Ref<ProgressBar> _levelProgress;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void SetLevelProgressShown(bool shown);
  static engine::Ref<GamePlayPanelScript>& _instance() { return Vantile::RegisteredInstance<GamePlayPanelScript>(); }
  float _shownProgress = 0;
  int _shownLevel = 0;
  int _reviveCountStored = 0;  // the subscription to GameDataEvents::OnReviveCountStored
};

}  // namespace Vantile
