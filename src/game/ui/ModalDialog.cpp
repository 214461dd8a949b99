/*
 * Both Show overloads fill in the texts and callbacks and end in ShowDialog, which fades the
 * canvas group in and puts the dialog on the world's panel stack. Closing goes through Hide, which
 * cuts off input and leaves the stack at once, then OnHidden finishes when the fade-out is over.
 * In between, the object is still active but no longer counts as shown.
 */
#include "game/ui/ModalDialog.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PanelFader.h"

namespace Vantile::UI {

namespace {
// Dialogs also serve while the game stands still (time scale 0), so their fades run on real time.
constexpr bool FadeOnRealTime = true;
}  // namespace

void ModalDialog::Show(const std::string& message, const std::string& buttonTextA, std::function<void()> callbackA,
                       const std::string& buttonTextB, std::function<void()> callbackB) {
  if (engine::Text* b = _buttonTextB.Get()) b->text = buttonTextB;
  _callbackB = std::move(callbackB);
  if (engine::GameObject* button = _buttonB.Get()) button->SetActive(true);
  Show(message, buttonTextA, std::move(callbackA));
}

void ModalDialog::Show(const std::string& message, const std::string& buttonText, std::function<void()> callback) {
  SetMessage(message);
  if (engine::Text* a = _buttonTextA.Get()) a->text = buttonText;
  _callbackA = std::move(callback);
  ShowDialog();
}

void ModalDialog::ShowDialog() {
  // A fade-out may still be running from an earlier Hide; left alive, its end would call OnHidden
  // and switch off the dialog just shown.
  PanelFader::KillTweens(_canvasGroup);
  PanelFader::SetActive(_canvasGroup, true);
  PanelFader::SetBlocksRaycasts(_canvasGroup, true);
  PanelFader::FadeTo(_canvasGroup, 1.0f, AnimDuration, {}, FadeOnRealTime);
  PanelStack::Of(world()).Push(*this, _canvasGroup);
}

void ModalDialog::ButtonAClick() {
  // The callback runs while the dialog is still shown and on the panel stack; Hide comes after it.
  if (_callbackA) _callbackA();
  Hide();
}

void ModalDialog::ButtonBClick() {
  if (_callbackB) _callbackB();
  Hide();
}

void ModalDialog::BackgroundClick() { Hide(); }

void ModalDialog::Hide() {
  PanelFader::KillTweens(_canvasGroup);
  PanelFader::SetBlocksRaycasts(_canvasGroup, false);
  PanelStack::Of(world()).Remove(*this);
  // The dialog can be destroyed during the fade, so the callback holds a Ref and looks it up
  // again. With no canvas group, OnHidden runs before Hide returns.
  engine::Ref<ModalDialog> self(this);
  PanelFader::FadeTo(_canvasGroup, 0.0f, AnimDuration, [self] {
    if (ModalDialog* live = self.Get()) live->OnHidden();
  }, FadeOnRealTime);
}

void ModalDialog::OnHidden() {
  if (engine::GameObject* button = _buttonB.Get()) button->SetActive(false);
  PanelFader::SetActive(_canvasGroup, false);
  if (engine::RectTransform* rect = _dialog.Get()) rect->sizeDelta.x = DefaultWidth;
  // Last, because the manager may reuse the dialog: button B and the width are already reset by
  // then.
  if (DialogManager* manager = _dialogManager.Get()) manager->HandleDialogHidden(*this);
}

void ModalDialog::Configure(const Config& config) {
  _dialog = config.dialog;
  _canvasGroup = config.canvasGroup;
  _message = config.message;
  _buttonTextA = config.buttonTextA;
  _buttonTextB = config.buttonTextB;
  _buttonB = config.buttonB;
}

void ModalDialog::SetDialogManager(DialogManager* manager) { _dialogManager = engine::Ref<DialogManager>(manager); }

void ModalDialog::SetMessage(const std::string& message) {
  if (engine::Text* text = _message.Get()) text->text = message;
}

std::string ModalDialog::MessageText() const {
  const engine::Text* text = _message.Get();
  return text != nullptr ? text->text : std::string();
}

bool ModalDialog::IsShown() const {
  const engine::CanvasGroup* group = _canvasGroup.Get();
  // Hide clears blocksRaycasts at its start, while the object stays active for the 0.2 s fade;
  // this flag tells the two states apart.
  return group != nullptr && group->gameObject().activeInHierarchy() && group->blocksRaycasts;
}

Busy ModalDialog::BusyNow() const {
  // Tested first, since IsShown is already true during the fade-in.
  if (PanelFader::Fading(_canvasGroup)) return Busy::Working;
  if (IsShown()) return Busy::AwaitingPlayer;
  return PanelFader::Playing(gameObject()) ? Busy::Moving : Busy::Resting;
}

}  // namespace Vantile::UI
