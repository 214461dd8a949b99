#pragma once
// The scripted first game of each mode. Each entry of the script lays out a prepared board with up
// to three pieces and a banner that explains it, then walks the player through the pieces one at a
// time: only the piece of the current step shows in the tray, a hand carries a faded copy of it to
// its place, and it fits only there. The line clear of an entry's last piece starts the next entry;
// after the last one the mode's tutorial counts as played and a normal game begins at level 1.
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/base/IBusy.h"
#include "game/Vector2Int.h"
#include "game/base/Singleton.h"
#include "game/input/TutorialScript.h"

class GridManagerScript;

namespace Vantile {

class TutorialHand;

class Tutorial : public Singleton<Tutorial>, public IBusy {
 public:
  bool PlayingTutorial() const { return _playingTutorial; }
  // The anchor the current piece must be dropped on; absent outside a tutorial step.
  std::optional<Vector2Int> Target() const { return _target; }
  // Start the script of the mode. False (logged) when that script has no entries to play; nothing
  // is changed then and the caller starts a normal game.
  bool StartBlocksTutorial();
  bool StartHexTutorial();
  // From the pause panel: back to the first entry on an emptied board, tray and score.
  void RestartTutorial();
  // The hand is drawn in the colour opposite to the background.
  void SetColorMode(bool lightColor);

  // Where the script is: the entry, and the step within it.
  int TutorialIndex() const { return _tutorialIndex; }
  int CurrentShapeEntryIndex() const { return _currentShapeEntryIndex; }
  TutorialHand* Hand() const;
  // A hand resume or a restart is pending.
  bool Waiting() const;
  // Moving while a tutorial waits to show its hand again; the hand's own loops never end by
  // themselves and count as rest once it shows the way.
  Busy BusyNow() const override { return _playingTutorial && Waiting() ? Busy::Moving : Busy::Resting; }

  // Whether a tutorial is running in the current scene (false when there is no tutorial object).
  static bool IsPlaying() {
    const Tutorial* t = Instance();
    return t != nullptr && t->PlayingTutorial();
  }

  // Set in the scene.
  std::vector<TutorialEntry> _blocksTutorials;
  std::vector<TutorialEntry> _hexTutorials;
  engine::Ref<TutorialHand> _tutorialHand;

 protected:
  void OnDestroy() override;

 private:
  bool StartTutorial(const std::vector<TutorialEntry>& script);
  void StartTutorialEntry(const TutorialEntry& entry);
  void StartShapeEntry(const TutorialShapeEntry& shapeEntry);
  void ExitTutorialEntry();
  void ShowHint(const std::vector<Vector2Int>& cells) const;
  // The entry's banner, kept above the board and so off the step's cells and the hand's way to them.
  void ShowEntryBanner();
  void PlaceBannerForStep() const;
  void OnShappedPicked(engine::GameObject* piece);
  void OnShapeDropped(engine::GameObject* piece);
  void HandleLineClearAnimationFinished();
  void CompleteTutorial();
  void StopHandDelay();
  engine::Routine HandDelay(float seconds);
  engine::Routine RestartRoutine();

  std::vector<TutorialEntry> _activeModeTutorials;
  int _tutorialIndex = 0;
  bool _playingTutorial = false;
  std::optional<Vector2Int> _target;
  TutorialShapeEntry _currentShapeEntry;
  int _currentShapeEntryIndex = 0;
  engine::RoutineHandle _handDelayCoroutine;
  engine::RoutineHandle _restartCoroutine;
  float _handAnimationContinueDelay = 3;
  float _bannerDuration = 4;
  std::string _bannerTitle;  // the current entry's banner, shown again when the hand resumes
  std::string _bannerText;
  static constexpr float RestartDelay = 0.5f;

  // The board whose line-clear end moves the script on, and that subscription.
  engine::Ref<GridManagerScript> _board;
  int _lineClearSubscription = 0;
};

}  // namespace Vantile
