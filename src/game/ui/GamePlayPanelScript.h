#pragma once
// The heads-up display of a running game. Only what the game flow calls so far is declared.
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/EngineForward.h"
#include "game/SceneAccess.h"

namespace Vantile {

class ProgressBar;

class GamePlayPanelScript : public engine::Component {
 public:
  static GamePlayPanelScript* Instance() { return _instance.Get(); }

  // Shows the current board kind's revive count.
  void UpdateCurrentRevives();
  void SetLevelProgress(float progress, bool immediate, bool halfway);
  void SetCurrentLevel(int level);

 protected:
  void Awake() override;

 private:
  friend class Vantile::Scene::SceneSetup;
  static inline engine::Ref<GamePlayPanelScript> _instance;
  engine::Ref<engine::Text> _currentLevel;
  engine::Ref<ProgressBar> _levelProgress;
  engine::Ref<engine::Text> _currentRevives;
};

}  // namespace Vantile
