#include "game/pieces/ShapeManagerScript.h"

bool ShapeManagerScript::IsFitSquareToGrid(
    const CellStructure& /*cellStructure*/,
    std::vector<Placement>& /*firstTwoFittedShapeCoords*/) const {
  // not built yet
  return false;
}

bool ShapeManagerScript::IsFitHexaToGrid(
    const CellStructure& /*cellStructure*/,
    std::vector<Placement>& /*firstTwoFittedShapeCoords*/) const {
  // not built yet
  return false;
}

bool ShapeManagerScript::IsFitSquareToGridOnAnyRotation(int /*shapeIndex*/, int& /*fitRotation*/) {
  // not built yet
  return false;
}

bool ShapeManagerScript::IsFitHexaToGridOnAnyRotation(int /*shapeIndex*/, int& /*fitRotation*/) {
  // not built yet
  return false;
}

void ShapeManagerScript::CheckShapeFits(int /*piece*/) {
  // not built yet
}

engine::Routine ShapeManagerScript::CheckIfCurrentShapesFit() {
  // not built yet
  co_return;
}

engine::Routine ShapeManagerScript::HasMove() {
  // not built yet
  co_return;
}

engine::Routine ShapeManagerScript::HasMoveSquare() {
  // not built yet
  co_return;
}

engine::Routine ShapeManagerScript::HasMoveHexa() {
  // not built yet
  co_return;
}

bool ShapeManagerScript::AllHexaCurrentBottomShapesExist() const {
  // not built yet
  return false;
}
