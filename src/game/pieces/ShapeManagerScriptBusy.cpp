/*
 * Reports whether the tray is in motion, checking its own flags and routines first, then tweens
 * under its object, then the routines of each slotted piece, and returning at the first hit.
 */
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/input/PieceInputBase.h"
#include "game/pieces/ShapeManagerScript.h"

Vantile::Busy ShapeManagerScript::BusyNow() const {
  const engine::RoutineScheduler& routines = world().routines();
  if (_movingPieceIn || _fadingOutPiece || routines.AnyRunningFor(this)) return Vantile::Busy::Moving;
  // Its pieces' turns, fades and shakes.
  if (engine::Tweens::AnyEndingByItselfUnder(gameObject())) return Vantile::Busy::Moving;
  for (const auto& slot : currentShapes) {
    const engine::GameObject* piece = slot.Get();
    const PieceInputBase* input = piece != nullptr ? piece->GetComponent<PieceInputBase>() : nullptr;
    // Routines are looked up by owner, so a piece's own routine is not found by the query for the
    // tray above.
    if (input != nullptr && routines.AnyRunningFor(input)) return Vantile::Busy::Moving;
  }
  return Vantile::Busy::Resting;
}
