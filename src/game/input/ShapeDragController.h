#pragma once
// Decides which piece the player is moving, binds the drag to one finger and feeds the piece the
// finger position once per frame; drops it when the finger is gone or the game takes input away.
// Owns the input lock.
#include <optional>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "game/EngineForward.h"
#include "game/base/IBusy.h"
#include "game/base/Singleton.h"
#include "game/input/IUserAbility.h"
#include "game/WorldState.h"

class InputShapScript;
class HexaInputShapeScript;

namespace Vantile {

class ShapeDragController : public Singleton<ShapeDragController>, public IUserAbility, public IBusy {
 public:
  // Raised after every accepted pick-up, with the piece's object.
  static constexpr WorldEvent<ShapeDragController, engine::GameObject*> OnShapePickedUp{};
  // Fraction of the screen diagonal a sliding pointer must move to pick a piece up.
  static constexpr float ScreenDistanceToPickUp = 0.0045f;

  void PickUpShape(engine::GameObject* shape);
  void DropShape(bool forceDropToBottom);
  void DropShapeToBottom() { DropShape(true); }
  void NotifyShapePointerDown(engine::GameObject* shape, engine::Vec2 position);
  void NotifyShapePointerEnter(engine::GameObject* shape, engine::Vec2 position);
  void NotifyShapePointerMove(engine::GameObject* shape, engine::Vec2 position);
  void NotifyShapePointerUp(engine::GameObject* shape);

  bool IsLocked() const override { return _isLocked; }
  // Locked input (a new level loading, the end of a game until a revive) is busy unless the
  // player is awaited.
  Busy BusyNow() const override { return _isLocked ? Busy::Moving : Busy::Resting; }
  // Whether a piece is held by a finger now.
  bool IsDragging() const { return _isDrugging; }
  void Lock() override { _isLocked = true; }
  void Unlock() override { _isLocked = false; }

  engine::Ref<engine::Camera> cam;  // set in the scene
  int touchID = 0;
  float screenDiagonal = 0;

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnNewLevelStartLoading();
  void OnNewLevelLoaded();
  void OnNoMoreMoves();
  void OnGameRevived();
  void OnPanelOpened();

  bool _isLocked = false;
  bool _isDrugging = false;
  bool _isPointerEntered = false;
  engine::Vec2 _pointerEnterPos;
  engine::Vec2 _pointerPos;
  engine::Ref<engine::GameObject> _currentShape;
  engine::Ref<HexaInputShapeScript> _currrentHexShape;
  engine::Ref<InputShapScript> _currentBlockShape;
};

}  // namespace Vantile
