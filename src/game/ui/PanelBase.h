#pragma once
// Base of the full-screen panels: lazy single-instance access like Singleton, plus a canvas-group
// root that fades in and out in AnimDuration seconds with out-quadratic easing. A shown panel is on
// the world's panel stack until it starts to hide.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "game/EngineForward.h"
#include "game/base/IBusy.h"
#include "game/base/Singleton.h"
#include "game/ui/PanelFader.h"
#include "game/ui/PanelStack.h"
#include "game/WorldState.h"

namespace Vantile::UI {

template <class T>
class PanelBase : public engine::Component, public StackedPanel, public IBusy {
 public:
  static constexpr float AnimDuration = 0.2f;
  // AnimEase: out-quadratic (applied by PanelFader).

  static T* Instance() { return FindLiveInstance(_instance()); }

  bool Active() const { return PanelFader::IsActive(_pivot); }

  // Working while the panel fades in or out; once shown, what the panel's kind says, and moving
  // while something on it plays out.
  Busy BusyNow() const override {
    if (PanelFader::Fading(_pivot)) return Busy::Working;
    const Busy shown = Active() ? BusyWhileShown() : Busy::Resting;
    return Stronger(shown, PanelFader::Playing(gameObject()) ? Busy::Moving : Busy::Resting);
  }
  // What the scene gives every panel: the root it shows and hides.
  struct PanelConfig {
    engine::Ref<engine::CanvasGroup> pivot;
  };
  void ConfigurePanel(const PanelConfig& config) { _pivot = config.pivot; }

  virtual void Show() {
    PanelFader::KillTweens(_pivot);
    PanelFader::SetActive(_pivot, true);
    PanelFader::SetBlocksRaycasts(_pivot, true);
    PanelFader::FadeTo(_pivot, 1.0f, AnimDuration);
    OpenOnStack();
  }

  virtual void Hide() {
    PanelFader::KillTweens(_pivot);
    PanelFader::SetBlocksRaycasts(_pivot, false);
    LeaveStack();
    engine::Ref<PanelBase> self(this);
    PanelFader::FadeTo(_pivot, 0.0f, AnimDuration, [self] {
      if (PanelBase* live = self.Get()) live->OnHidden();
    });
  }

 protected:
  virtual void OnHidden() { PanelFader::SetActive(_pivot, false); }
  // The screens the game sits on (the main screen) are under the stack, not on it.
  virtual bool OpensOverTheGame() const { return true; }
  // Most panels leave the game as it is; the end of a game's panels await the player.
  virtual Busy BusyWhileShown() const { return Busy::Resting; }
  void OpenOnStack() {
    if (OpensOverTheGame()) PanelStack::Of(world()).Push(*this, _pivot);
  }
  void LeaveStack() { PanelStack::Of(world()).Remove(*this); }
  // A button raises its event only when someone listens.
  static void Raise(const engine::Event<>& event) {
    if (!event.empty()) event.Invoke();
  }

  // The panel's root, from the scene's PanelConfig.
  engine::Ref<engine::CanvasGroup> _pivot;

 private:
  static engine::Ref<T>& _instance() { return Vantile::RegisteredInstance<T>(); }
};

}  // namespace Vantile::UI
