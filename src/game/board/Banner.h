#pragma once
// The message banner over the board: a title and an optional message line that fade in, stay,
// and fade out by themselves, on request, or at once.
#include <functional>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Rect.h"
#include "engine/Routine.h"
#include "engine/Sequence.h"
#include "game/EngineForward.h"
#include "game/WorldState.h"
#include "game/base/IBusy.h"
#include "game/base/Singleton.h"

namespace Vantile {

class Banner : public Singleton<Banner>, public IBusy {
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
  // Moving while it fades in or out (and while a timed show lasts); shown and still, it rests.
  Busy BusyNow() const override { return _sequence.IsActive() ? Busy::Moving : Busy::Resting; }
  // What the banner shows: its title, and its message line ("" while that line is switched off).
  std::string Title() const;
  std::string Message() const;
  // Keeps the banner's lower edge above a height of the screen (pixels from the bottom) and its
  // upper edge under `ceilingY` (by default the header's top bar): it moves from its own place
  // only as far as it must, and shrinks when the room between them is less than its height.
  // nullopt puts it back in its own place at its own size.
  void KeepAbove(std::optional<float> screenY, std::optional<float> ceilingY = std::nullopt);
  // The banner's rectangle on the screen, in pixels.
  engine::Rect ScreenRect() const;
  // The banner created last in the running scene (the dump reads it), or nullptr.
  static Banner* Live() { return _live().Get(); }

  bool Skippable = true;

  // Set in the scene (public so fixtures can wire them too).
  engine::Ref<engine::CanvasGroup> _banner;
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Text> _message;
  float topReserve = 0;  // canvas units under the safe area's top kept clear (the header's buttons)
  float edgeMargin = 0;  // canvas units kept between the banner and what it keeps clear of

 protected:
  void Awake() override;

 private:
  // Marks the banner active, stops the running animation, clears the opacity and sets the texts.
  void StartShow(const std::string& title, const std::string& message);
  void BannerText(const std::string& title, const std::string& message);
  void Close();
  engine::Routine BlockSkipRoutine(float blockSkipDuration);

  bool _isActive = false;
  bool _homeKnown = false;  // its own place and size, taken at the first move
  engine::Vec2 _homePosition;
  engine::Vec3 _homeScale;
  engine::Sequence _sequence;  // the running show or hide animation
  std::function<void()> _hideCallback;
  engine::RoutineHandle _blockSkip;
  static engine::Ref<Banner>& _live() { return Vantile::RegisteredInstance<Banner>(); }
};

}  // namespace Vantile
