/*
 * Runs a countdown routine that rewrites the dialog's message each second. Show starts it, and
 * either its end or CloseClick finishes it, so one of the two callbacks is run, not both.
 */
#include "game/ui/TimerModalDialog.h"

#include "game/ui/DialogManager.h"
#include "game/ui/PanelFader.h"

namespace Vantile::UI {

void TimerModalDialog::Awake() { _waitOneSecond = engine::WaitRealSeconds(1.0f); }

void TimerModalDialog::Show(const std::string& message, int duration, std::function<void()> callback,
                            std::function<void()> cancelCallback) {
  _messageFormat = message;
  // The first text is set before the dialog opens, so the previous message does not show.
  UpdateMessage(duration);
  ShowDialog();
  _cancelCallback = std::move(cancelCallback);
  // A countdown left from an earlier Show would otherwise go on writing its own numbers into this
  // message.
  StopRoutine(_countdown);
  _countdown = StartRoutine(Countdown(duration, std::move(callback)));
}

void TimerModalDialog::CloseClick() {
  StopRoutine(_countdown);
  _countdown = {};
  if (_cancelCallback) _cancelCallback();
  Hide();
}

// Copies the text between placeholders and goes on searching after each one: "{time} of {time}"
// with 5 gives "5 of 5".
std::string TimerModalDialog::FormatMessage(const std::string& format, int seconds) {
  const std::string value = std::to_string(seconds);
  std::string out;
  size_t from = 0;
  for (size_t at = format.find(TimePlaceholder); at != std::string::npos;
       at = format.find(TimePlaceholder, from)) {
    out.append(format, from, at - from).append(value);
    from = at + TimePlaceholder.size();
  }
  return out.append(format, from, std::string::npos);
}

void TimerModalDialog::UpdateMessage(int duration) { SetMessage(FormatMessage(_messageFormat, duration)); }

// Zero is shown too, so a duration of 3 shows 3, 2, 1, 0 and calls back after four seconds. A
// negative duration calls back without waiting.
engine::Routine TimerModalDialog::Countdown(int timeLeft, std::function<void()> callback) {
  while (timeLeft >= 0) {
    UpdateMessage(timeLeft);
    --timeLeft;
    engine::WaitAwaiter oneSecond = _waitOneSecond;
    co_await oneSecond;
  }
  _countdown = {};
  if (callback) callback();
  Hide();
}

// The root stays active at alpha 0, not blocking input, until the dialog is taken again.
void TimerModalDialog::OnHidden() {
  if (DialogManager* manager = _dialogManager.Get()) manager->HandleDialogHidden(*this);
}

}  // namespace Vantile::UI
