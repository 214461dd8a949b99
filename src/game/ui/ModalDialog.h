#pragma once
// The confirmation dialog: a message and up to two buttons, A ("yes") and B ("no"), each with a
// callback that may be empty; either button closes the dialog, and so does a tap beside it. The
// dialog fades in and out on real time, so it works while the game's time scale is 0. Once its
// fade-out is over it goes back to the DialogManager that made it, to be reused.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Easing.h"
#include "engine/Object.h"
#include "game/EngineForward.h"
#include "game/base/IBusy.h"
#include "game/ui/PanelStack.h"

namespace Vantile::UI {

class DialogManager;

class ModalDialog : public engine::Component, public StackedPanel, public IBusy {
 public:
  static constexpr float AnimDuration = 0.2f;
  static constexpr engine::Ease AnimEase = engine::Ease::OutQuad;
  // The width the dialog's rectangle gets back when it is hidden, in canvas units.
  static constexpr float DefaultWidth = 360.0f;

  // The parts of the dialog's template; the countdown dialog has no buttons A and B.
  struct Config {
    engine::Ref<engine::RectTransform> dialog;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Text> buttonTextA;
    engine::Ref<engine::Text> buttonTextB;
    engine::Ref<engine::GameObject> buttonB;
  };
  void Configure(const Config& config);

  // Both buttons: B gets its text and callback and is switched on.
  void Show(const std::string& message, const std::string& buttonTextA, std::function<void()> callbackA,
            const std::string& buttonTextB, std::function<void()> callbackB);
  // One button: button B stays as it is (off after any earlier hide).
  void Show(const std::string& message, const std::string& buttonText, std::function<void()> callback);

  // Bound to the buttons and the background in the scene.
  void ButtonAClick();
  void ButtonBClick();
  void BackgroundClick();
  // The back key dismisses the dialog as a tap beside it does.
  void OnBackKey() override { BackgroundClick(); }

  // The manager that made this dialog (set when it is made).
  DialogManager* GetDialogManager() const { return _dialogManager.Get(); }
  void SetDialogManager(DialogManager* manager);

  // Read-backs: the message shown, and whether the dialog is on screen (shown, not hiding).
  std::string MessageText() const;
  bool IsShown() const;
  // Working while it fades; on screen it waits on the player (a countdown's seconds tick on, but
  // only the player ends it early); else moving while something on it plays out.
  Busy BusyNow() const override;

 protected:
  void ShowDialog();
  void SetMessage(const std::string& message);
  // Fades out; at the end OnHidden hands the dialog back to its manager.
  virtual void Hide();
  virtual void OnHidden();

  engine::Ref<engine::RectTransform> _dialog;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Text> _message;
  engine::Ref<engine::Text> _buttonTextA;
  engine::Ref<engine::Text> _buttonTextB;
  engine::Ref<engine::GameObject> _buttonB;
  engine::Ref<DialogManager> _dialogManager;
  std::function<void()> _callbackA;
  std::function<void()> _callbackB;
};

}  // namespace Vantile::UI
