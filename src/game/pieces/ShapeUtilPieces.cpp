// The parts of ShapeUtil that act on live piece objects rather than on plain cell lists.
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/board/GridManagerScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/pieces/GameRandom.h"
#include "game/pieces/ShapeUtil.h"
#include "game/rules/Deal.h"

namespace Vantile {

// The board mode decides which component is looked for, so a piece of the other kind is left as it
// is. The random source is made after the piece has been found.
void ShapeUtil::RotateShapeRandomly(engine::GameObject* shape) {
  if (shape == nullptr) return;
  if (GridManagerScript::IsHexGrid()) {
    auto* piece = shape->GetComponent<HexaInputShapeScript>();
    if (piece == nullptr) return;
    GameRandom random;
    // One step is the whole hex half turn, so the result is compared with 1. The symmetry argument
    // is fixed to false here, while the square branch passes the piece's own flag.
    if (Rules::DealTurns(true, piece->isRotatable, false, random) == 1) piece->RotateClockwise180DegreesInstantly();
    return;
  }
  auto* piece = shape->GetComponent<InputShapScript>();
  if (piece == nullptr) return;
  GameRandom random;
  const int turns = Rules::DealTurns(false, piece->isRotatable, piece->isSymmetrical, random);
  // Zero turns means the piece stays as dealt, so no rotation call is made.
  if (turns > 0) piece->RotateClockwise90DegreesInstantly(turns);
}

// A null object, a piece of the other board kind and a piece with turning switched off all give
// false.
bool ShapeUtil::ShapeIsRotatable(const engine::GameObject* shapeObject) {
  if (shapeObject == nullptr) return false;
  if (GridManagerScript::IsHexGrid()) {
    const auto* piece = shapeObject->GetComponent<HexaInputShapeScript>();
    return piece != nullptr && piece->isRotatable;
  }
  const auto* piece = shapeObject->GetComponent<InputShapScript>();
  return piece != nullptr && piece->isRotatable;
}

// The index comes from the component that matches the current mode, so a piece of the other kind
// also gives -1.
int ShapeUtil::GetShapeIndex(const engine::GameObject* shapeObject) {
  if (shapeObject == nullptr) return -1;
  if (GridManagerScript::IsHexGrid()) {
    const auto* piece = shapeObject->GetComponent<HexaInputShapeScript>();
    return piece != nullptr ? piece->shapePositionIndex() : -1;
  }
  const auto* piece = shapeObject->GetComponent<InputShapScript>();
  return piece != nullptr ? piece->shapePositionIndex() : -1;
}

void ShapeUtil::RotateShapeClockwise(engine::GameObject* shape,
                                     std::function<void()> onRotationEnd) {
  // Read once, so the component searched for and the one named in the error are the same.
  const bool hex = GridManagerScript::IsHexGrid();
  if (shape != nullptr) {
    if (hex) {
      if (auto* piece = shape->GetComponent<HexaInputShapeScript>()) {
        // The callback is handed over only on a path that returns at once, so it is still intact
        // when control reaches the error below.
        piece->RotateClockwise180Degrees(std::move(onRotationEnd));
        return;
      }
    } else if (auto* piece = shape->GetComponent<InputShapScript>()) {
      piece->RotateClockwise90Degrees(std::move(onRotationEnd));
      return;
    }
  }
  // The null test guards name(), which is evaluated only when there is a piece.
  engine::Log::Error(std::string("ShapeUtil::RotateShapeClockwise: ") +
                     (shape == nullptr ? "no piece given"
                                       : "\"" + shape->name() + "\" carries no " +
                                             (hex ? "HexaInputShapeScript" : "InputShapScript")));
  // Calling an empty std::function throws, so a caller that passed none is skipped.
  if (onRotationEnd) onRotationEnd();
}

}  // namespace Vantile
