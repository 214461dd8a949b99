#include "game/board/GridManagerScript.h"

void GridManagerScript::LoadSquareGrid() {
  // not built yet
}

void GridManagerScript::LoadHexGrid() {
  // not built yet
}

void GridManagerScript::CreateSquareGrid(int /*height*/, int /*width*/) {
  // not built yet
}

void GridManagerScript::CreateHexGrid(int /*row*/, int /*column*/) {
  // not built yet
}

void GridManagerScript::PrepareHexRowColumnGrid() {
  // not built yet
}

void GridManagerScript::DestroyGrid() {
  // not built yet
}

engine::Vec3 GridManagerScript::GetGridCenter() const {
  // not built yet
  return {};
}

void GridManagerScript::InitCellDiameterProperty() {
  // not built yet
}

int GridManagerScript::GetClearanceGridValue(Vector2Int /*coordinate*/) const {
  // not built yet
  return 0;
}

bool GridManagerScript::IsGridCellFilled(Vector2Int /*coordinate*/) const {
  // not built yet
  return false;
}

void GridManagerScript::SetClearanceGridValue(Vector2Int /*coordinate*/, int /*value*/) {
  // not built yet
}

CellScript* GridManagerScript::GetCellGridValue(Vector2Int /*coordinate*/) const {
  // not built yet
  return nullptr;
}

Vantile::ShapeScript* GridManagerScript::GetFittedShapeGridValue(Vector2Int /*coordinate*/) const {
  // not built yet
  return nullptr;
}

void GridManagerScript::SetFittedShapeGridValue(Vector2Int /*coordinate*/,
                                                Vantile::ShapeScript* /*value*/) {
  // not built yet
}

std::optional<GridManagerScript::LinePosition>
GridManagerScript::ResolveHexColumnBackwardCoordinate(
    Vector2Int /*clearanceGridCoordinate*/) const {
  // not built yet
  return {};
}

std::optional<GridManagerScript::LinePosition> GridManagerScript::ResolveHexColumnForwardCoordinate(
    Vector2Int /*clearanceGridCoordinate*/) const {
  // not built yet
  return {};
}

bool GridManagerScript::CheckIfRowIsClearable(int /*rowIndex*/) const {
  // not built yet
  return false;
}

bool GridManagerScript::CheckIfSquareColumnIsClearable(int /*colIndex*/) const {
  // not built yet
  return false;
}

bool GridManagerScript::CheckIfHexaColumnIsClearable(int /*colIndex*/) const {
  // not built yet
  return false;
}

void GridManagerScript::ClearCompletedRowsColumns(int /*numberOfChildren*/,
                                                  engine::Vec3 /*scoreSpawnPosition*/) {
  // not built yet
}

engine::Routine GridManagerScript::ClearCompletedRowsColumnsCoroutine(
    int /*numberOfChildren*/, engine::Vec3 /*digitSpawnPosition*/) {
  // not built yet
  co_return;
}

engine::Routine GridManagerScript::ClearRowByCellsCoroutine(
    std::vector<Vector2Int> /*cellsToClear*/) {
  // not built yet
  co_return;
}

void GridManagerScript::ForceResetGrid() {
  // not built yet
}

void GridManagerScript::ClearCells(Vector2Int /*rowCellCoord*/, bool /*explode*/) {
  // not built yet
}

void GridManagerScript::BlockBombClearAdjacentCells(Vector2Int /*rowCellCoord*/) {
  // not built yet
}

void GridManagerScript::CheckAndGetNewBottomShapes() {
  // not built yet
}

void GridManagerScript::Revive() {
  // not built yet
}

void GridManagerScript::Awake() {
  // not built yet
}

void GridManagerScript::OnDestroy() {
  // not built yet
}
