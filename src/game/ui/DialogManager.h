#pragma once
// All modal questions of the game: the two-button confirmation dialog and the countdown dialog.
// Dialogs are made from the two templates on first need, as children of the manager's object, and
// reused afterwards: a dialog whose fade-out is over goes back onto its stack, and the next request
// takes the one hidden last. Several dialogs can be on screen at once.
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/World.h"
#include "game/base/Singleton.h"

namespace Vantile::UI {

class ModalDialog;
class TimerModalDialog;

class DialogManager : public Singleton<DialogManager> {
 public:
  // The localized "Dialog_Yes" and "Dialog_No".
  static std::string YesText();
  static std::string NoText();

  // The two templates the dialogs are made from.
  struct Config {
    engine::World::Builder modalDialogPrefab;
    engine::World::Builder timerModalDialogPrefab;
  };
  void Configure(Config config);

  // A confirmation dialog: "yes" calls yesCallback, "no" calls noCallback (either may be empty).
  void ShowConfirmationDialog(const std::string& message, std::function<void()> yesCallback,
                              std::function<void()> noCallback);
  // A countdown of `duration` seconds; `message` has "{time}" where the seconds go. `callback`
  // runs when the count is over, `cancelCallback` (may be empty) when the player closes it first.
  void ShowTimerModalDialog(const std::string& message, int duration, std::function<void()> callback,
                            std::function<void()> cancelCallback);

  // The dialogs push themselves back when their fade-out is over.
  void HandleDialogHidden(ModalDialog& dialog);
  void HandleDialogHidden(TimerModalDialog& dialog);

  // Read-backs: every dialog this manager made, in the order they were made, and the stacks' sizes.
  std::vector<ModalDialog*> Dialogs() const;
  size_t PooledDialogs() const { return _pool.size(); }
  size_t PooledTimerDialogs() const { return _timerPool.size(); }

 private:
  ModalDialog* GetDialog();
  TimerModalDialog* GetTimerDialog();
  template <class T>
  T* Make(const engine::World::Builder& prefab);

  engine::World::Builder _modalDialogPrefab;
  engine::World::Builder _timerModalDialogPrefab;
  std::vector<engine::Ref<ModalDialog>> _pool;
  std::vector<engine::Ref<TimerModalDialog>> _timerPool;
};

}  // namespace Vantile::UI
