#pragma once
// The final score panel. Only its visibility and show/hide are declared so far.
#include "engine/Event.h"
#include "engine/Object.h"
#include "game/EngineForward.h"
#include "game/SceneAccess.h"
#include "game/ui/Singleton.h"

namespace Vantile::UI {

class ScorePanel : public Vantile::Singleton<ScorePanel> {
 public:
  static constexpr float AnimDuration = 0.2f;
  static constexpr int LevelRetryInterval = 5;

  bool Active() const;
  void Show();
  void Hide();

  engine::Event<> OnPlayAgainClicked;
  engine::Event<> OnHomeScreenClicked;
  engine::Event<> OnRateUsClicked;

 private:
  friend class Vantile::Scene::SceneSetup;
  engine::Ref<engine::CanvasGroup> _pivot;   // set in the scene
  engine::Ref<engine::Text> _highScore;      // set in the scene
  engine::Ref<engine::Text> _score;          // set in the scene
};

}  // namespace Vantile::UI
