#pragma once
// The level progress bar of the gameplay screen: its filled part grows towards the next level,
// sparkles at its moving edge, and the first rise past one half in a level is celebrated once
// with a pop-up.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "game/EngineForward.h"

namespace Vantile {

class ProgressBar : public engine::Component {
 public:
  // Raised when the bar first passes half way with the celebration allowed.
  static inline engine::Event<> OnHalfwayThroughLevel;
  // Seconds the filled part takes to reach a new value, and the sparkles at its edge meanwhile.
  static constexpr float FillDuration = 0.2f;
  static constexpr float SparkleDuration = 0.3f;
  // The half-way pop-up waits this long, stands, then rises and fades.
  static constexpr float HalfwayDelay = 1.5f;
  static constexpr float HalfwayIdle = 0.25f;
  static constexpr float HalfwayFade = 1.5f;
  static constexpr float HalfwayWorldY = 2;

  // Shows `progress` (0 to 1; values outside are held within for the drawing) at once or with a
  // short growth; with `halfway` the first rise to one half or more in a level is celebrated.
  void SetProgress(float progress, bool immediate, bool halfway);
  // Switches the sparkles on at the filled part's edge for `duration` seconds.
  void ShowParticles(float duration);

  float Progress() const { return progress; }
  bool ReachedHalf() const { return _reachedHalf; }
  float MaxWidth() const { return _maxWidth; }

  // Set in the scene (public so fixtures can wire them too).
  engine::Ref<engine::RectTransform> _progressBar;
  engine::Ref<engine::RectTransform> _progressIndicator;
  engine::Ref<engine::RectTransform> _particlesPivot;
  engine::Ref<engine::GameObject> _particles;
  engine::World::Builder _halfText;  // the half-way pop-up: a text with a NewScoreCounter
  engine::Ref<engine::GameObject> _camera;

 protected:
  void OnEnable() override;

 private:
  void SetFillWidth(float width);
  engine::Routine ShowReachedHalf();
  engine::Routine ShowParticlesCoroutine(float duration);
  // Puts the sparkles on the filled part's edge.
  void MoveParticlesToEdge();

  bool _reachedHalf = false;
  bool _measured = false;  // _maxWidth was taken
  float _maxWidth = 0;
  float progress = 0;
  engine::RoutineHandle _sparkles;
  engine::RoutineHandle _halfwayPopup;  // waiting to show the half-way pop-up
};

}  // namespace Vantile
