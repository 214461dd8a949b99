/*
 * Registers the game's scene with the world and builds it area by area, with early areas leaving
 * pointers in a shared Parts value that later ones read. Parts lasts only for the build. The
 * remaining methods inspect or alter the running scene, and apart from the piece check they reach
 * the managers through their static instances. When a manager is absent they return an empty or
 * negative answer, or do nothing. Placing a debug block also keeps the board's fitted-block and
 * clearance grids in agreement.
 */
#include "game/scene/SceneSetup.h"

#include <charconv>
#include <string>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/board/Banner.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/SceneManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/input/NoMovesBanner.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/scene/AudioSetup.h"
#include "game/scene/BannerAreaSetup.h"
#include "game/scene/ColorModeSetup.h"
#include "game/scene/ControlRegistry.h"
#include "game/scene/DialogsSetup.h"
#include "game/scene/SceneParts.h"

namespace Vantile::Scene {

using engine::GameObject;
using engine::World;

void SceneSetup::Register(World& world) {
  // Only the builder is stored here. It works on the world it is handed and captures nothing, so
  // it can run again whenever the scene is loaded.
  world.RegisterScene(SceneIndex, [](World& w) { Build(w); });
}

// Area by area, in the order the objects are made (the order they are drawn and updated in).
void SceneSetup::Build(World& world) {
  // Builders register their controls by name as they go, so the registry is emptied first.
  // Clearing it later would drop controls just registered, and not clearing it would keep entries
  // from an earlier build.
  ControlRegistry::Clear();
  // Every pointer in it starts null and is filled by the area that makes the object. The rotate
  // buttons, for example, use the tray and the gameplay panel without a check, so moving a step
  // ahead of the one that fills its parts would dereference null.
  Parts parts;
  BuildPhysics(world);
  BuildCamera(world, parts);
  BuildManagers(world);
  BuildBoard(world, parts);
  BuildTray(world, parts);
  BuildPieceFactory(world);
  BuildPlayManagers(world, parts);
  BuildCanvases(world, parts);
  BuildHeader(world, parts);
  BuildScoreTexts(world, parts);
  BuildStatusRow(world, parts);
  BuildDigitSpawner(world, parts);
  BuildRotationToggle(world, parts);
  BuildRotateButtons(world, parts);
  BuildBanner(world, parts);
  BuildNoMovesBanner(world, parts);
  // Panels over the game, then the main screen and the services.
  BuildPausePanel(world, parts.ui);
  BuildSkinPanel(world, parts.ui);
  BuildEndPanels(world, parts.ui);
  BuildRateUsPanel(world, parts.ui);
  BuildMainScreen(world, parts.ui);
  BuildLeaderboardPanel(world, parts.ui);
  BuildGameServices(world);
  BuildLoading(world, parts.ui);
  BannerAreaSetup::Build(world);
  DialogsSetup::Build(world);
  BuildScreenFade(world);
  // These last two passes run once all areas exist, so the buttons and pictures made above are
  // already there for them.
  AudioSetup::AddButtonSounds();
  ColorModeSetup::AddLooks(world);
}

// Returns an empty string on success and otherwise the reason for refusing. All the checks come
// before the first change, so a refused call leaves the board as it was. Sprite 0 means clearing
// the cell.
std::string SceneSetup::PutDebugBlock(World& world, Vector2Int cell, int sprite, int state) {
  GridManagerScript* grid = GridManagerScript::Instance();
  if (grid == nullptr || grid->GetCellGridValue(cell) == nullptr) return "no board cell there";
  if (sprite < 0 || sprite > SceneManagerScript::bombIndex) return "sprite must be 0.." + std::to_string(SceneManagerScript::bombIndex);
  // The upper bound follows the enum, but the 3 in the message is typed in, so both need attention
  // if a state is added after Exploding.
  if (state < 0 || state > static_cast<int>(BlockState::Exploding)) return "state must be 0..3";
  if (ShapeScript* old = grid->GetFittedShapeGridValue(cell)) world.Destroy(&old->gameObject());
  // The entry is emptied along with the old block, so the grid does not go on pointing at a
  // destroyed object, even when the method ends early for sprite 0.
  grid->SetFittedShapeGridValue(cell, nullptr);
  if (sprite == 0) {
    grid->SetClearanceGridValue(cell, 0);
    return {};
  }
  CellScript* boardCell = grid->GetCellGridValue(cell);
  // Like a level board's starting block: board-cell scale, a child of the board, at the cell.
  GameObject* g = world.Instantiate(BlockBuilder({}, GridManagerScript::IsHexGrid()), &grid->transform());
  g->transform().SetPosition(boardCell->transform().position());
  g->transform().localScale = boardCell->transform().localScale;
  auto* block = g->GetComponent<ShapeScript>();
  block->spriteIndex = sprite;
  // Without a scene manager the block keeps the sprite it was built with, though its index is
  // already set.
  if (auto* scene = SceneManagerScript::Instance()) block->SetThemeSprite(scene->GetCurrentThemeSprite(sprite));
  block->UpdateState(static_cast<BlockState>(state));
  // Occupied means clearance 1 together with a fitted block, and free means 0 with none. Change
  // the two as a pair.
  grid->SetClearanceGridValue(cell, 1);
  grid->SetFittedShapeGridValue(cell, block);
  return {};
}

// A piece carries its fit check in either the square or the hex script. One with neither gives 0,
// which callers cannot tell from a script that answers 0 itself.
int SceneSetup::FitStatus(const GameObject& piece) {
  if (auto* s = piece.GetComponent<InputShapScript>()) return s->ShapeFitRotation();
  if (auto* h = piece.GetComponent<HexaInputShapeScript>()) return h->ShapeFitRotation();
  return 0;
}

std::optional<int> SceneSetup::ShownScore() {
  ScoreManagerScript* score = ScoreManagerScript::Instance();
  if (score == nullptr || !score->scoreText) return std::nullopt;
  const std::string& text = score->scoreText->text;
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "120" gives 120, while "1,200" stops at the comma and gives
  // nothing. Empty text and values too large for an int are refused as well.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// No banner and a banner that is switched off give the same empty result; otherwise the pair holds
// the title first, then the message.
std::optional<std::pair<std::string, std::string>> SceneSetup::BannerShowing() {
  Banner* banner = Banner::Live();
  if (banner == nullptr || !banner->IsActive()) return std::nullopt;
  // The message line keeps its last text while switched off; the banner's own read-back knows.
  return std::make_pair(banner->Title(), banner->Message());
}

// The tray chooses the sprite, and without a tray the piece is left unchanged.
void SceneSetup::ColourAsDealt(GameObject& piece) {
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->SetSpriteForCurrentShape(piece);
}

bool SceneSetup::NoMovesBannerShowing() {
  NoMovesBanner* b = NoMovesBanner::Instance();
  return b != nullptr && b->Visible();
}

std::string SceneSetup::NoMovesBannerText() {
  NoMovesBanner* b = NoMovesBanner::Instance();
  // Empty text can simply mean that there is no banner object.
  return b != nullptr ? b->ShownText() : std::string();
}

}  // namespace Vantile::Scene
