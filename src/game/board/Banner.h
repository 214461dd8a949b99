#pragma once
// The message banner over the board: a title and an optional message line that fade in, stay,
// and fade out by themselves, on request, or at once.
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Sequence.h"
#include "game/EngineForward.h"
#include "game/SceneAccess.h"
#include "game/ui/Singleton.h"

namespace Vantile {

class Banner : public Singleton<Banner> {
 public:
  static constexpr float FadeDuration = 0.25f;

  // Fades in and stays until hidden.
  void Show(const std::string& title, const std::string& message);
  // Fades in, stays `duration` seconds, fades out, then runs `callback`.
  void Show(const std::string& title, const std::string& message, std::function<void()> callback,
            float duration);
  // The same, with Skippable false for the first `blockSkipDuration` seconds.
  void Show(const std::string& title, const std::string& message, std::function<void()> callback,
            float duration, float blockSkipDuration);
  // Fades out from the current opacity, then closes.
  void HideBanner();
  // Closes at once.
  void Hide();
  bool IsActive() const { return _isActive; }

  bool Skippable = true;

 private:
  friend class Vantile::Scene::SceneSetup;
  void BannerText(const std::string& title, const std::string& message);
  void Close();
  engine::Routine BlockSkipRoutine(float blockSkipDuration);

  engine::Ref<engine::CanvasGroup> _banner;  // set in the scene
  engine::Ref<engine::Text> _title;          // set in the scene
  engine::Ref<engine::Text> _message;        // set in the scene
  bool _isActive = false;
  engine::Sequence _sequence;  // the running show or hide animation
  std::function<void()> _hideCallback;
};

}  // namespace Vantile
