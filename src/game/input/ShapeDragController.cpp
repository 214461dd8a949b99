/*
 * Runs one drag at a time, from the pick-up of a piece to its drop. Pointer events only start a
 * drag, by a press or by sliding far enough across a piece; from then on Update polls the touches,
 * feeds the tracked finger's position to the piece and drops it when that finger disappears. Game
 * events can force a drop or lock the input. At most one of the square and hex handles is set
 * during a drag, and DropShape clears both.
 */
#include "game/input/ShapeDragController.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Touch.h"
#include "engine/World.h"
#include "game/board/GridManagerScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/ui/PausePanel.h"
#include "game/ui/SkinSelectionPanel.h"

namespace Vantile {

namespace {
// Touches further than this (pixels, depth included) from the piece never take over the drag.
constexpr float kNoTouchDistance = 999;
}  // namespace

void ShapeDragController::PickUpShape(engine::GameObject* shape) {
  if (shape == nullptr) return;
  // While one piece is held, a second finger on another piece changes nothing.
  if (_currentShape && _currentShape.Get() != shape) return;

  _currentShape = shape;
  _currrentHexShape = shape->GetComponent<HexaInputShapeScript>();
  if (!_currrentHexShape) {
    _currentBlockShape = shape->GetComponent<InputShapScript>();
    if (_currentBlockShape) _currentBlockShape->PickUp();
  } else {
    _currrentHexShape->PickUp();
  }

  // The finger that drives the drag is the one nearest the piece right now; with no touch at all
  // the last finger id is kept.
  engine::Camera* camera = cam ? cam.Get() : engine::Camera::main(world());
  if (camera != nullptr) {
    engine::Vec3 screen = camera->WorldToScreenPoint(shape->transform().position());
    float best = kNoTouchDistance;
    for (const engine::Touch& touch : world().GetSystem<engine::Input>().touches()) {
      float dx = screen.x - touch.position.x;
      float dy = screen.y - touch.position.y;
      // Example: a piece at (100, 200) with depth 10 and a touch at (130, 240) give sqrt(900 +
      // 1600 + 100), about 51, so that touch wins unless a nearer one follows.
      float distance = std::sqrt(dx * dx + dy * dy + screen.z * screen.z);
      if (distance < best) {
        best = distance;
        touchID = touch.fingerId;
      }
    }
  }

  _isDrugging = true;
  OnShapePickedUp.Invoke(shape);
}

// Also called with nothing held, where it just resets the state. It does not test the lock, so a
// forced drop works before or after locking.
void ShapeDragController::DropShape(bool forceDropToBottom) {
  if (InputShapScript* block = _currentBlockShape.Get()) {
    block->Drop(forceDropToBottom);
  } else if (HexaInputShapeScript* hex = _currrentHexShape.Get()) {
    hex->Drop(forceDropToBottom);
  }
  _currentShape.Reset();
  _currrentHexShape.Reset();
  _currentBlockShape.Reset();
  _isDrugging = false;
  // Cleared so that the next slide pick-up needs a fresh enter event.
  _isPointerEntered = false;
}

void ShapeDragController::NotifyShapePointerDown(engine::GameObject* shape, engine::Vec2 /*position*/) {
  if (_isLocked) return;
  PickUpShape(shape);
}

void ShapeDragController::NotifyShapePointerEnter(engine::GameObject* /*shape*/, engine::Vec2 position) {
  // The first enter position is kept until release or drop; later enters do not restart the
  // measured distance.
  if (_isDrugging || _isLocked || _isPointerEntered) return;
  _pointerEnterPos = position;
  _isPointerEntered = true;
}

void ShapeDragController::NotifyShapePointerMove(engine::GameObject* shape, engine::Vec2 position) {
  if (_isDrugging || _isLocked || !_isPointerEntered) return;
  if (screenDiagonal <= 0) return;
  float moved = (position - _pointerEnterPos).Length();
  // The distance is compared as a share of the screen diagonal, so the threshold feels alike at
  // any resolution: on 1080 x 1920 the diagonal is about 2203, and 22 pixels count as 0.01. The
  // piece taken is the one under the pointer now.
  if (moved / screenDiagonal > ScreenDistanceToPickUp) PickUpShape(shape);
}

void ShapeDragController::NotifyShapePointerUp(engine::GameObject* /*shape*/) {
  // During a drag the flag is left to DropShape.
  if (!_isDrugging && !_isLocked) _isPointerEntered = false;
}

void ShapeDragController::Start() {
  // The handlers hold a handle, not `this`: the publishers may outlive this controller.
  engine::Ref<ShapeDragController> self(this);
  auto call = [self](void (ShapeDragController::*handler)()) {
    return [self, handler] {
      if (ShapeDragController* live = self.Get()) (live->*handler)();
    };
  };
  // Publishers that do not exist yet at this point are skipped and not retried, so their events
  // never reach this controller.
  if (LevelManager* levels = LevelManager::Instance()) {
    levels->OnNewLevelStartLoading.Add(call(&ShapeDragController::OnNewLevelStartLoading));
    levels->OnNewLevelLoaded.Add(call(&ShapeDragController::OnNewLevelLoaded));
  }
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance())
    tray->OnNoMoreMoves.Add(call(&ShapeDragController::OnNoMoreMoves));
  if (GridManagerScript* board = GridManagerScript::Instance())
    board->OnGameRevived.Add(call(&ShapeDragController::OnGameRevived));
  if (UI::PausePanel* pause = UI::PausePanel::Instance())
    pause->OnShow.Add(call(&ShapeDragController::OnPanelOpened));
  if (UI::SkinSelectionPanel* skins = UI::SkinSelectionPanel::Instance())
    skins->OnShow.Add(call(&ShapeDragController::OnPanelOpened));

  const engine::Screen& screen = world().GetSystem<engine::Screen>();
  auto w = static_cast<float>(screen.width());
  auto h = static_cast<float>(screen.height());
  // Measured once here; NotifyShapePointerMove ignores slides while it is not positive.
  screenDiagonal = std::sqrt(w * w + h * h);
}

void ShapeDragController::Update() {
  // While locked, a held piece neither follows the finger nor drops through this path, which is
  // why the handlers that lock also call DropShape.
  if (!_isDrugging || _isLocked) return;
  for (const engine::Touch& touch : world().GetSystem<engine::Input>().touches()) {
    if (touch.fingerId != touchID) continue;
    _pointerPos = touch.position;
    // The held piece eases towards the finger frame by frame, even while the finger rests.
    world().RequestNextFrame();
    if (InputShapScript* block = _currentBlockShape.Get()) {
      block->Drag(_pointerPos);
    } else if (HexaInputShapeScript* hex = _currrentHexShape.Get()) {
      hex->Drag(_pointerPos);
    }
    return;
  }
  // The tracked finger is gone (or there never was one): the drag is over.
  DropShape(false);
}

void ShapeDragController::OnNewLevelStartLoading() {
  Lock();
  DropShape(true);
}

void ShapeDragController::OnNewLevelLoaded() { Unlock(); }

void ShapeDragController::OnNoMoreMoves() {
  DropShape(true);
  Lock();
}

void ShapeDragController::OnGameRevived() { Unlock(); }

// No lock is taken here, so this controller accepts a new pick-up right after the drop.
void ShapeDragController::OnPanelOpened() { DropShape(true); }

}  // namespace Vantile
