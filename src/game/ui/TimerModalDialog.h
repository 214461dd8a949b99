#pragma once
// The countdown dialog: a message with "{time}" where the seconds left go, counted down on real
// time (it goes on while the game's time scale is 0). When the count has shown 0 for a second the
// callback runs and the dialog closes; the close button stops it early and runs the cancel
// callback instead. Hidden, it stays active at alpha 0 without blocking input until reused.
#include <functional>
#include <string>

#include "engine/Routine.h"
#include "game/ui/ModalDialog.h"

namespace Vantile::UI {

class TimerModalDialog : public ModalDialog {
 public:
  static constexpr std::string_view TimePlaceholder = "{time}";

  // What DialogManager::ShowTimerModalDialog does with this dialog.
  void Show(const std::string& message, int duration, std::function<void()> callback,
            std::function<void()> cancelCallback);
  // Bound to the close button in the scene.
  void CloseClick();
  // The back key closes the countdown as its close button does.
  void OnBackKey() override { CloseClick(); }

  // The message with every "{time}" replaced by `seconds`.
  static std::string FormatMessage(const std::string& format, int seconds);

 protected:
  void Awake() override;

 private:
  void UpdateMessage(int duration);
  engine::Routine Countdown(int timeLeft, std::function<void()> callback);
  void OnHidden() override;

  engine::WaitAwaiter _waitOneSecond;
  std::string _messageFormat;
  engine::RoutineHandle _countdown;
  std::function<void()> _cancelCallback;
};

}  // namespace Vantile::UI
