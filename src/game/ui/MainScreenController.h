#pragma once
// The start-up spine: on the first start in its world looks for the newest save on a worker and
// resumes it; otherwise waits for a mode choice. Starting a mode builds the board, the layout and
// the pool, then runs the tutorial or restores the game and deals.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/WorldState.h"
#include "game/persistence/LevelStateProps.h"

namespace Vantile::UI {
class MainScreen;
}

namespace Vantile::Controllers {

class MainScreenController : public engine::Component {
 public:
  // True when the world starts; cleared by the first start step, never set again (it outlives
  // scene reloads: AcrossReloads).
  static bool& _appLaunch() { return WorldState<AcrossReloads>().appLaunch; }

  void ResetSubscriptions();
  // Result of the save-file check; runs on the check thread.
  static void LoadPathResult(const std::string& path, bool hex);
  // Result of the save-file reader; runs on the main thread. `onDisk`: the board's file was there.
  static void LoadLevelStateProps(LevelStateProps props, bool onDisk);
  // The same for the newest save found at launch: a game in progress resumes, while a game that
  // ended (the reset record) leaves the player on the main screen.
  static void ResumeAtLaunch(LevelStateProps props, bool onDisk);
  static void StartBlocksGame(bool savedGame);
  static void StartHexGame(bool savedGame);
  static void StartGame();
  void HandleBlocksClick();
  void HandleHexClick();
  static void HandleRateUsClick();
  static void HandleSoundClick();
  static void HandleMusicClick();
  static void HandleRankingsClick();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The screen subscribed to, and the subscription ids on it in the order they were made.
  engine::Ref<UI::MainScreen> _mainScreen;
  std::vector<int> _subscriptions;
};

}  // namespace Vantile::Controllers
