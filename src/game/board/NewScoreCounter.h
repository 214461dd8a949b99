#pragma once
// One floating pop-up: stands still, then rises 50 canvas units while fading out, then removes
// its object.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/EngineForward.h"
#include "game/SceneAccess.h"

class NewScoreCounter : public engine::Component {
 public:
  // Text "+{0}" with `number`, own durations.
  void AnimateWithScore(int number);
  void AnimateWithText(const std::string& message);
  void AnimateWithText(const std::string& message, float idle, float fade);
  engine::Routine AnimateNumber(float idleDuration, float fadeDuration);
  // The texts of the pop-ups alive now in the running world, oldest first.
  static std::vector<std::string> LiveTexts();

  // Canvas units a pop-up rises while it fades.
  static constexpr float RiseDistance = 50;

  engine::Ref<engine::Text> text;
  float scoreIdleDuration = 0.5f;
  float scoreFadeDuration = 0.25f;
  engine::RoutineHandle animateRoutine;

 protected:
  void OnApplicationQuit() override;

 private:
  // `text`, or the text on the pop-up's own object when the template left it unset.
  engine::Text* TextElement() const;
  void SetText(const std::string& message);
  void StartAnimation(float idle, float fade);
};
