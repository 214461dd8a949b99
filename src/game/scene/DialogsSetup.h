#pragma once
// The dialogs' part of the scene: their own overlay canvas above every panel, the DialogManager
// on it, and the two dialog templates it makes its dialogs from. The templates register their
// buttons as the controls "yes", "no", "dialog-background" and "timer-close" each time a dialog
// is made, so scripts press them as a finger would.
#include "engine/World.h"

namespace Vantile::Scene {

class DialogsSetup {
 public:
  // Over the panels' canvas (order 0) and everything else on screen.
  static constexpr int DialogCanvasOrder = 20;
  // The dialogs are laid out on a phone-sized canvas, 432 x 768 units, matched by width.
  static constexpr float CanvasWidth = 432;
  static constexpr float CanvasHeight = 768;

  // Makes the dialog canvas and the DialogManager with its templates.
  static void Build(engine::World& world);

  static engine::World::Builder ConfirmationDialogBuilder();
  static engine::World::Builder TimerDialogBuilder();
};

}  // namespace Vantile::Scene
