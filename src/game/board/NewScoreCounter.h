#pragma once
// One floating pop-up: stands still, then rises 50 canvas units while fading out, then removes
// its object.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/EngineForward.h"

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
  // Set in the scene. A text of at least `plateFromLength` characters (a notice, not points) is
  // drawn on `plate`, so that it reads over bright blocks; `ceiling` gives the screen height
  // (pixels from the bottom) the pop-up keeps under all the way up: the header's lower edge.
  engine::Ref<engine::Image> plate;
  size_t plateFromLength = 5;
  std::function<std::optional<float>()> ceiling;

 protected:
  void OnApplicationQuit() override;

 private:
  // `text`, or the text on the pop-up's own object when the template left it unset.
  engine::Text* TextElement() const;
  void SetText(const std::string& message);
  void StartAnimation(float idle, float fade);
  // Moves the pop-up down until its top, risen, stays under the ceiling.
  void KeepUnderCeiling();
  float _plateAlpha = -1;  // the plate's own opacity, taken at the first text
};
