// The tray (slot markers under the board, the spawn point off to the right, the grab zones), the
// piece factory and pool, and the managers of play: score, drag control, saved game and layout.
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/board/GridManagerScript.h"
#include "game/board/GridOutline.h"
#include "game/board/LayoutManager.h"
#include "game/input/ShapeDragController.h"
#include "game/persistence/SaveGameManager.h"
#include "game/pieces/PoolManager.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/pieces/ShapeFactory.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/scene/SceneArt.h"
#include "game/scene/SceneParts.h"
#include "game/scene/ShapeAssetsSetup.h"

namespace Vantile::Scene {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;

void SceneSetup::BuildTray(World& world, Parts& parts) {
  GameObject* trayObject = world.CreateGameObject("ShapeManager");
  auto* tray = trayObject->AddComponent<ShapeManagerScript>();
  tray->BottomShapesOffset = SlotOffset;
  // The grab zone carries the slots, their plates and the spawn point, so the layout moves them
  // all (and the pieces in the tray) by moving it; the tray's scale sizes them.
  GameObject* grabZone = world.CreateGameObject("GrabZone", &trayObject->transform());
  grabZone->transform().localPosition = {0, TrayY, 0};
  tray->grabZone = grabZone;
  for (int i = 0; i < 3; ++i) {
    GameObject* slot = world.CreateGameObject("Slot" + std::to_string(i), &grabZone->transform());
    slot->transform().localPosition = {(static_cast<float>(i) - 1) * SlotOffset, 0, 0};
    tray->shapePositions[static_cast<size_t>(i)] = slot;
    GameObject* zone = world.CreateGameObject("GrabZone" + std::to_string(i), &grabZone->transform());
    zone->transform().localPosition = slot->transform().localPosition;
    auto* zr = AddSprite(*zone, SceneArt::RoundedSquare(Color{1, 1, 1, 0.035f}, 0.2f, false), -4);
    zr->SetSize({1.06f, 1.06f});  // a five-cell line still sits inside its plate
    tray->grabZoneRenderers[static_cast<size_t>(i)] = zr;
  }
  GameObject* spawn = world.CreateGameObject("SpawnPoint", &grabZone->transform());
  spawn->transform().localPosition = {SpawnX, 0, 0};
  tray->instantiatePosition = spawn;
  parts.tray = tray;
  parts.grabZone = grabZone;
}

void SceneSetup::BuildPieceFactory(World& world) {
  GameObject* factoryObject = world.CreateGameObject("ShapeFactory");
  auto* factory = factoryObject->AddComponent<Shapes::ShapeFactory>();
  const Vec2 squarePieceCell{SceneArt::SquareCell / SceneArt::SquarePieceCellScale,
                             SceneArt::SquareCell / SceneArt::SquarePieceCellScale};
  const Vec2 hexPieceCell{SceneArt::HexCellWidth / SceneArt::HexPieceCellScale,
                          SceneArt::HexCellHeight / SceneArt::HexPieceCellScale};
  ShapeAssetsSetup::Fill(*factory, PieceRootBuilder(false), BlockBuilder(squarePieceCell, false),
                         PieceRootBuilder(true), BlockBuilder(hexPieceCell, true));
  GameObject* poolObject = world.CreateGameObject("Pool");
  poolObject->transform().localPosition = {40, 0, 0};
  poolObject->AddComponent<PoolManager>();
}

void SceneSetup::BuildPlayManagers(World& world, Parts& parts) {
  GameObject* scoreObject = world.CreateGameObject("ScoreManager");
  parts.scoreManager = scoreObject->AddComponent<ScoreManagerScript>();
  GameObject* dragObject = world.CreateGameObject("ShapeDragController");
  auto* drag = dragObject->AddComponent<ShapeDragController>();
  drag->cam = parts.camera;
  GameObject* saveObject = world.CreateGameObject("SaveGameManager");
  auto* save = saveObject->AddComponent<SaveGameManager>();
  save->shapeManagerScript = parts.tray;
  save->scoreManagerScript = parts.scoreManager;
  save->gridManagerScript = parts.grid;
  save->shapeChildPrefab = BlockBuilder({}, false);
  GameObject* layoutObject = world.CreateGameObject("LayoutManager");
  auto* layout = layoutObject->AddComponent<Managers::LayoutManager>();
  layout->cam = parts.camera;
  layout->gridOutline = parts.outline;
  layout->shapeManager = parts.tray;
  layout->grabZone = parts.grabZone;
  parts.layout = layout;
}

}  // namespace Vantile::Scene
