/*
 * Hands out dialogs for the game's questions and takes them back for reuse. A request first pops a
 * live dialog from the stack of its kind and otherwise builds one from the template. The dialog is
 * given a pointer to this manager, through which it returns itself once hidden. The two kinds have
 * separate stacks.
 */
#include "game/ui/DialogManager.h"

#include <utility>

#include "engine/GameObject.h"
#include "game/base/Logging.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/ui/ModalDialog.h"
#include "game/ui/TimerModalDialog.h"

namespace Vantile::UI {

std::string DialogManager::YesText() { return Localization::LocalizedTextFacade::DialogYes(); }

std::string DialogManager::NoText() { return Localization::LocalizedTextFacade::DialogNo(); }

void DialogManager::Configure(Config config) {
  _modalDialogPrefab = std::move(config.modalDialogPrefab);
  _timerModalDialogPrefab = std::move(config.timerModalDialogPrefab);
}

void DialogManager::ShowConfirmationDialog(const std::string& message, std::function<void()> yesCallback,
                                           std::function<void()> noCallback) {
  // If no dialog can be had, the request is dropped after Make's log line, and neither callback
  // runs.
  if (ModalDialog* dialog = GetDialog())
    dialog->Show(message, YesText(), std::move(yesCallback), NoText(), std::move(noCallback));
}

void DialogManager::ShowTimerModalDialog(const std::string& message, int duration, std::function<void()> callback,
                                         std::function<void()> cancelCallback) {
  if (TimerModalDialog* dialog = GetTimerDialog())
    dialog->Show(message, duration, std::move(callback), std::move(cancelCallback));
}

// Must be called once per hiding: a dialog pushed twice could be handed to two requests at the
// same time.
void DialogManager::HandleDialogHidden(ModalDialog& dialog) { _pool.emplace_back(&dialog); }

void DialogManager::HandleDialogHidden(TimerModalDialog& dialog) { _timerPool.emplace_back(&dialog); }

template <class T>
T* DialogManager::Make(const engine::World::Builder& prefab) {
  if (!prefab) {
    Logging::LogError("DialogManager: no dialog template set in the scene");
    return nullptr;
  }
  engine::GameObject* object = world().Instantiate(prefab, &transform());
  T* dialog = object != nullptr ? object->GetComponent<T>() : nullptr;
  if (dialog == nullptr) {
    Logging::LogError("DialogManager: the dialog template has no dialog component");
    return nullptr;
  }
  // Needed before the first Show, so that the dialog knows where to return itself when hidden.
  dialog->SetDialogManager(this);
  return dialog;
}

// Takes the dialog hidden last; a dialog of the stack that is gone meanwhile is skipped.
template <class T>
static T* PopLive(std::vector<engine::Ref<T>>& pool) {
  // With A, B and a destroyed dialog on the stack, the destroyed one is dropped, B is returned and
  // A stays for the next request.
  while (!pool.empty()) {
    T* dialog = pool.back().Get();
    pool.pop_back();
    if (dialog != nullptr) return dialog;
  }
  return nullptr;
}

ModalDialog* DialogManager::GetDialog() {
  if (ModalDialog* pooled = PopLive(_pool)) return pooled;
  return Make<ModalDialog>(_modalDialogPrefab);
}

TimerModalDialog* DialogManager::GetTimerDialog() {
  if (TimerModalDialog* pooled = PopLive(_timerPool)) return pooled;
  return Make<TimerModalDialog>(_timerModalDialogPrefab);
}

std::vector<ModalDialog*> DialogManager::Dialogs() const {
  std::vector<ModalDialog*> out;
  for (engine::Transform* child : transform().children())
    if (auto* dialog = child->gameObject().GetComponent<ModalDialog>()) out.push_back(dialog);
  return out;
}

}  // namespace Vantile::UI
