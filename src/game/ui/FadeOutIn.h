#pragma once
// The full-screen cover: it fades in from black when made (the game's first frames), and covers the
// screen on request before the scene is reloaded (going home), fading away again by itself. One
// cover lives as long as the world; a second one made by a scene reload removes itself.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/EngineForward.h"
#include "game/WorldState.h"
#include "game/base/IBusy.h"

namespace Vantile {

class FadeOutIn : public engine::Component, public IBusy {
 public:
  static FadeOutIn* Instance() { return instance().Get(); }

  // Covers the screen over fadeDuration seconds (the sound fades out with it), then uncovers it.
  void StartFadeOutIn();
  float Alpha() const;
  bool Fading() const { return _fading; }
  Busy BusyNow() const override { return _fading ? Busy::Working : Busy::Resting; }

  engine::Ref<engine::CanvasGroup> group;  // covers the whole screen; set in the scene
  float fadeDuration = 0.5f;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine FadeIn();
  engine::Routine FadeOut();

  static engine::Ref<FadeOutIn>& instance() { return Vantile::RegisteredInstance<FadeOutIn>(); }
  engine::RoutineHandle _routine;
  bool _fading = false;
  bool _tookDuration = false;
};

}  // namespace Vantile
