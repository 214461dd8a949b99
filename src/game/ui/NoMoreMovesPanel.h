#pragma once
// The revive offer after the stored revives are used up. Only its visibility and show/hide are
// declared so far; its buttons, countdown and controller join with the game-end work.
#include "engine/Event.h"
#include "engine/Object.h"
#include "game/EngineForward.h"
#include "game/SceneAccess.h"
#include "game/ui/Singleton.h"

class TextTimer;

namespace Vantile::UI {

class NoMoreMovesPanel : public Vantile::Singleton<NoMoreMovesPanel> {
 public:
  static constexpr float AnimDuration = 0.2f;

  bool Active() const;
  void Show();
  void Hide();

  engine::Event<> OnYesClicked;
  engine::Event<> OnNoClicked;

 private:
  friend class Vantile::Scene::SceneSetup;
  engine::Ref<engine::CanvasGroup> _pivot;  // set in the scene
  engine::Ref<TextTimer> _timer;            // set in the scene
};

}  // namespace Vantile::UI
