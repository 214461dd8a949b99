/*
 * Builds a complete piece object from a catalogue entry chosen by tag. The tag functions pick or
 * look up an entry, InstantiateShapeByTag selects the layout formula for the board kind, and
 * InstantiateShape creates the root and its cells before handing the cells to the piece component
 * through Init. Lookups go through ActiveAssets, which asks the grid for its kind anew, so a tag
 * has to be used under the same board mode it was obtained in. Failures come back as nullptr, an
 * empty string or no value.
 */
#include "game/pieces/ShapeFactory.h"

#include <string>

#include "engine/BoxCollider2D.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/pieces/GameRandom.h"
#include "game/pieces/ShapeAssets.h"
#include "game/pieces/ShapeData.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/rules/Deal.h"

namespace Vantile::Shapes {
namespace {

const char* BoardName() { return GridManagerScript::IsHexGrid() ? "hex" : "square"; }

}  // namespace

std::vector<std::string> ShapeFactory::GetShapeTags() const {
  std::vector<std::string> tags;
  const auto& entries = ShapesData();
  tags.reserve(entries.size());
  for (const auto& entry : entries) tags.push_back(entry.shapeTag);
  return tags;
}

// Returns an empty tag for an empty catalogue, which is checked first because the result of
// DealEntry is used as an index without a further test.
std::string ShapeFactory::GetNextShapeTag(bool forceSinglePieceShape) const {
  const auto& entries = ShapesData();
  if (entries.empty()) {
    engine::Log::Error(std::string("ShapeFactory: the ") + BoardName() +
                       " shape catalogue is empty; there is no shape to deal");
    return {};
  }
  GameRandom random;
  const int index = Rules::DealEntry(static_cast<int>(entries.size()), forceSinglePieceShape, random);
  return entries[static_cast<size_t>(index)].shapeTag;
}

std::optional<std::string> ShapeFactory::GetShapeTagByName(
    const std::string& desiredShapeName) const {
  // The first match wins, so of two entries with the same name the later one can't be reached by
  // name.
  for (const auto& entry : ShapesData()) {
    if (entry.shapeName == desiredShapeName) return entry.shapeTag;
  }
  return std::nullopt;
}

bool ShapeFactory::CanCreateShapeNamed(const std::string& desiredShapeName) const {
  return GetShapeTagByName(desiredShapeName).has_value();
}

std::string ShapeFactory::GetSinglePieceShapeName() const {
  const auto& entries = ShapesData();
  if (entries.empty()) {
    engine::Log::Error(std::string("ShapeFactory: the ") + BoardName() +
                       " shape catalogue is empty; there is no single-cell piece");
    return {};
  }
  return entries.front().shapeName;
}

engine::GameObject* ShapeFactory::InstantiateShapeByTag(const std::string& shapeTag) {
  const ShapeAssets* assets = ActiveAssets();
  if (assets == nullptr) {
    engine::Log::Error(std::string("ShapeFactory: no ") + BoardName() +
                       " shape catalogue is set; cannot build \"" + shapeTag + "\"");
    return nullptr;
  }
  const CellPosCalculator calculator =
      GridManagerScript::IsHexGrid() ? CellPosCalculator(&GetLocalSpaceHexCellPos)
                                     : CellPosCalculator(&GetLocalSpaceSquareCellPos);
  // An unknown tag yields a record without cells here, which InstantiateShape turns into nullptr
  // without a log line.
  return InstantiateShape(GetShapeDataByTag(shapeTag), *assets, calculator);
}

const std::vector<ShapeData>& ShapeFactory::ShapesData() const {
  // Static, so the returned reference stays valid when no catalogue is set.
  static const std::vector<ShapeData> none;
  const ShapeAssets* assets = ActiveAssets();
  return assets != nullptr ? assets->shapeData : none;
}

// Subtracting the centre puts the middle of the shape at the piece's origin: cells (0, 0) and (1,
// 0) with centre (0.5, 0) and distance 2 land at x -1 and 1.
engine::Vec2 ShapeFactory::GetLocalSpaceSquareCellPos(Vector2Int cell, engine::Vec2 shapeCenter,
                                                      float cellDistance) {
  // Shape rows grow downwards on screen, local y grows upwards.
  return {(static_cast<float>(cell.x) - shapeCenter.x) * cellDistance,
          -(static_cast<float>(cell.y) - shapeCenter.y) * cellDistance};
}

engine::Vec2 ShapeFactory::GetLocalSpaceHexCellPos(Vector2Int cell, engine::Vec2 shapeCenter,
                                                   float cellDistance) {
  // Each axial row up shifts half a cell to the right and sqrt(3)/2 of a cell up.
  const float x = static_cast<float>(cell.x);
  const float y = static_cast<float>(cell.y);
  // The centre is already in screen columns, so the half-cell shift per row applies to the cell
  // alone. For cells (0, 0) and (0, 1) the centre is (0.25, 0.5), and at distance 1 they land at
  // about (-0.25, -0.433) and (0.25, 0.433), one unit apart.
  return {(x + 0.5f * y - shapeCenter.x) * cellDistance,
          cellDistance * 0.8660254f * (y - shapeCenter.y)};
}

void ShapeFactory::Awake() { _instance = this; }

// Null when the scene set no catalogue for the current board kind, so callers have to check.
const ShapeAssets* ShapeFactory::ActiveAssets() const {
  return GridManagerScript::IsHexGrid() ? hexShapesAssets.get() : squareShapesAssets.get();
}

ShapeData ShapeFactory::GetShapeDataByTag(const std::string& shapeTag) const {
  for (const auto& entry : ShapesData()) {
    if (entry.shapeTag == shapeTag) return entry;
  }
  return {};
}

// Gives a whole piece or nothing: a failure after the root exists destroys that root before
// returning nullptr.
engine::GameObject* ShapeFactory::InstantiateShape(const ShapeData& shapeData,
                                                   const ShapeAssets& assets,
                                                   const CellPosCalculator& cellPosCalculator) {
  if (shapeData.shapeCellStructure.empty()) return nullptr;
  if (!assets.rootPrefab || !assets.cellPrefab) {
    engine::Log::Error("ShapeFactory: the " + std::string(BoardName()) +
                       " catalogue has no piece root or cell template; cannot build \"" +
                       shapeData.shapeTag + "\"");
    return nullptr;
  }
  engine::World& w = world();
  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  engine::Transform* trayTransform = tray != nullptr ? &tray->transform() : nullptr;

  engine::GameObject* root = w.Instantiate(assets.rootPrefab, trayTransform);
  if (root == nullptr) {
    engine::Log::Error("ShapeFactory: the piece root template built nothing for \"" +
                       shapeData.shapeTag + "\"");
    return nullptr;
  }
  const bool hex = GridManagerScript::IsHexGrid();
  // InitRoot looks for the component of the current board kind, so a root made for the other kind
  // is refused here, before any cell is created.
  const bool hasPieceComponent = hex ? root->GetComponent<HexaInputShapeScript>() != nullptr
                                     : root->GetComponent<InputShapScript>() != nullptr;
  if (!hasPieceComponent) {
    engine::Log::Error(std::string("ShapeFactory: the ") + BoardName() +
                       " piece root template carries no " +
                       (hex ? "HexaInputShapeScript" : "InputShapScript") + "; cannot build \"" +
                       shapeData.shapeTag + "\"");
    w.Destroy(root);
    return nullptr;
  }
  root->SetName(shapeData.shapeName);
  root->SetTag(shapeData.shapeTag);

  const ShapeConstructionSettings& settings = assets.settings;
  // Index i in this list has to match index i in shapeCellStructure, as Init receives both.
  std::vector<engine::Ref<ShapeScript>> cells;
  cells.reserve(shapeData.shapeCellStructure.size());
  for (size_t i = 0; i < shapeData.shapeCellStructure.size(); ++i) {
    const engine::Vec2 pos = cellPosCalculator(shapeData.shapeCellStructure[i],
                                               shapeData.shapeCenter,
                                               settings.distanceBetweenCells);
    engine::GameObject* cell = w.Instantiate(assets.cellPrefab, &root->transform());
    if (cell == nullptr) {
      engine::Log::Error("ShapeFactory: the cell template built nothing for \"" +
                         shapeData.shapeTag + "\"");
      w.Destroy(root);
      return nullptr;
    }
    cell->SetName(std::to_string(i));
    cell->transform().localPosition = {pos.x, pos.y, 0};
    cell->transform().localScale = settings.cellScale;
    if (i == 0) {
      // Cell 0 finds the board cell under a dragged piece.
      auto* trigger = cell->AddComponent<engine::BoxCollider2D>();
      trigger->isTrigger = true;
      trigger->size = {settings.triggerCellColliderSize, settings.triggerCellColliderSize};
    }
    ShapeScript* block = cell->GetComponent<ShapeScript>();
    if (block == nullptr) {
      engine::Log::Warning("ShapeFactory: the cell template carries no ShapeScript (cell " +
                           std::to_string(i) + " of \"" + shapeData.shapeTag + "\")");
    }
    // Added even when null, because skipping it would shift the later cells against the structure.
    cells.emplace_back(block);
  }
  // Comes last because Init is given the full list of cells.
  InitRoot(*root, shapeData, cells);
  return root;
}

void ShapeFactory::InitRoot(engine::GameObject& root, const ShapeData& data,
                            const std::vector<engine::Ref<Vantile::ShapeScript>>& cells) {
  if (GridManagerScript::IsHexGrid()) {
    if (auto* piece = root.GetComponent<HexaInputShapeScript>()) piece->Init(data, cells);
  } else {
    if (auto* piece = root.GetComponent<InputShapScript>()) piece->Init(data, cells);
  }
}

}  // namespace Vantile::Shapes
