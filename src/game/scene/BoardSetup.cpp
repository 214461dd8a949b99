// The board: the outline object carries the frame line and the board, so the layout moves and
// scales both together.
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "game/board/GridManagerScript.h"
#include "game/board/GridOutline.h"
#include "game/scene/SceneArt.h"
#include "game/scene/SceneParts.h"

namespace Vantile::Scene {

using engine::Color;
using engine::GameObject;
using engine::World;

// Leaves the outline and grid in `parts` for the later steps of the scene's setup.
void SceneSetup::BuildBoard(World& world, Parts& parts) {
  GameObject* outlineObject = world.CreateGameObject("GridOutline");
  auto* line = outlineObject->AddComponent<engine::LineRenderer>();
  // The line's points are relative to this object, so the frame follows when the object is moved
  // or scaled; in world space it would stay behind.
  line->useWorldSpace = false;
  line->width = 0.09f;
  line->color = SceneArt::Frame;
  // Beneath the board cells (-2), their hints (-1) and the blocks (0).
  line->sortingOrder = -3;
  auto* outline = outlineObject->AddComponent<GridOutline>();
  outline->Configure({.lineRenderer = line, .hexBorderOffset = 0.14f, .blockBorderOffset = 0.84f});
  GameObject* boardObject = world.CreateGameObject("Board", &outlineObject->transform());
  auto* grid = boardObject->AddComponent<GridManagerScript>();
  // Both cell builders are set, so the grid can make square or hex cells.
  grid->cellPrefab = BoardCellBuilder(false);
  grid->hexCellPrefab = BoardCellBuilder(true);
  grid->Configure({.boardHoverColor = Color{0.80f, 0.84f, 0.95f, 1}, .boardFadeColor = Color{0.32f, 0.35f, 0.44f, 1}});
  // The hint pictures are white, so the hint colour alone decides their tint and opacity.
  grid->BlockCellHintSprite = SceneArt::RoundedSquare(Color::White(), 0.14f, false);
  grid->BlockCellHintColor = Color{1, 1, 1, 0.55f};
  grid->HexCellHintSprite = SceneArt::Hexagon(Color::White(), false);
  grid->HexCellHintColor = Color{1, 1, 1, 0.55f};
  parts.outline = outline;
  parts.grid = grid;
}

}  // namespace Vantile::Scene
