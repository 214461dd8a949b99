#pragma once
// Builds the game's single scene (index 0), area by area: the camera, the managers, the board with
// its cell and block templates, the tray, the piece factory and pool, the header, the rotation
// controls, the banners, each panel and the dialogs. Each area's builder lives in a file of its
// own under src/game/scene/ and hands every component it makes a plain config (Configure, right
// after AddComponent) instead of writing the component's fields. It also reads back, through the
// components' public read-backs, the few values that the script driver reports (fit status, shown
// score, banner texts).
#include <optional>
#include <string>
#include <utility>

#include "engine/Math.h"
#include "engine/World.h"
#include "game/Vector2Int.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
class NewScoreCounter;

namespace Vantile {
class GamePlayPanelScript;
class ShapeScript;
}  // namespace Vantile

namespace Vantile::Scene {

class SceneSetup {
 public:
  static constexpr int SceneIndex = 0;

  // Registers the scene builder as scene 0 (Load it with World::LoadScene(0)).
  static void Register(engine::World& world);
  // Builds the scene into `world` now (what scene 0's builder does).
  static void Build(engine::World& world);

  // World layout the scene is built for (the layout may move and scale board and tray later).
  static constexpr float CameraSize = 9.8f;      // half the view height, world units
  static constexpr float MinViewWidth = 11.2f;   // the view is widened on narrow screens
  static constexpr float TrayY = -7.3f;          // slot row
  static constexpr float SlotOffset = 3.6f;      // BottomShapesOffset
  // The gameplay canvas's place among the world's sprites: over board cells, blocks and their
  // highlights (orders up to 2), under a piece in the hand (10).
  static constexpr int GameplayCanvasOrder = 5;
  static constexpr float HeaderHeight = 340;     // canvas units: the top bar and the status row
  static constexpr float StatusRowY = 52;        // the status row's centre above the header's bottom
  static constexpr float SpawnX = 9.0f;          // where dealt pieces start, off to the right

  // A block made like a level board's starting block, put on board cell `cell` through the
  // board's own operations. Sprite 0 empties the cell. Returns an error text, empty when done.
  static std::string PutDebugBlock(engine::World& world, Vector2Int cell, int sprite, int state);

  // Gives a piece the tray's next colour in deal order, as a deal does (the driver's debug tray).
  static void ColourAsDealt(engine::GameObject& piece);

  // Read-backs for the driver.
  static int FitStatus(const engine::GameObject& piece);  // -1, 0, 1 (0 without a piece component)
  static std::optional<int> ShownScore();                 // the number the score text shows
  static std::optional<std::pair<std::string, std::string>> BannerShowing();  // title, message
  static bool NoMovesBannerShowing();
  static std::string NoMovesBannerText();
  // A pop-up's text on its plate (shown for notices, not for points), kept under the header.
  static void PopupText(engine::World& world, engine::RectTransform* popup, NewScoreCounter& counter, float fontSize);

 private:
  // What the areas built so far hand on to the later ones (SceneParts.h).
  struct Parts;

  // The areas of the world and of the gameplay canvas, in the order Build makes them; then the
  // main screen and the loading cover (MainScreenSetup.cpp) among the panels below.
  static void BuildPhysics(engine::World& world);
  static void BuildCamera(engine::World& world, Parts& parts);
  static void BuildManagers(engine::World& world);
  static void BuildBoard(engine::World& world, Parts& parts);
  static void BuildTray(engine::World& world, Parts& parts);
  static void BuildPieceFactory(engine::World& world);
  static void BuildPlayManagers(engine::World& world, Parts& parts);
  static void BuildCanvases(engine::World& world, Parts& parts);
  static void BuildHeader(engine::World& world, Parts& parts);
  static void BuildScoreTexts(engine::World& world, Parts& parts);
  static void BuildStatusRow(engine::World& world, Parts& parts);
  static void BuildDigitSpawner(engine::World& world, Parts& parts);
  static void BuildRotationToggle(engine::World& world, Parts& parts);
  static void BuildRotateButtons(engine::World& world, Parts& parts);
  static void BuildBanner(engine::World& world, Parts& parts);
  static void BuildNoMovesBanner(engine::World& world, Parts& parts);
  static void BuildMainScreen(engine::World& world, engine::Transform* ui);
  static void BuildLoading(engine::World& world, engine::Transform* ui);

  // Templates: a board cell, a piece's root, and the score pop-up.
  static engine::World::Builder BoardCellBuilder(bool hex);
  static engine::World::Builder PieceRootBuilder(bool hex);
  static engine::World::Builder PopupBuilder();
  // A block: picture, ShapeScript and the ice, cracked and bomb overlays. With `drawnSize` set the
  // picture keeps that drawn size whatever theme picture it gets (piece cells); without it the
  // block draws at the theme picture's own, board-cell size (board blocks).
  static engine::World::Builder BlockBuilder(engine::Vec2 drawnSize, bool hex);
  // Each screen's part of the user interface, in a file of its own, under the overlay canvas `ui`.
  static void BuildEndPanels(engine::World& world, engine::Transform* ui);
  static void BuildPausePanel(engine::World& world, engine::Transform* ui);
  static void BuildSkinPanel(engine::World& world, engine::Transform* ui);
  // The services that stand for platforms (achievements, leaderboard, reminders, review); built
  // after the main screen, whose title the reminders listen to.
  static void BuildGameServices(engine::World& world);
  static void BuildRateUsPanel(engine::World& world, engine::Transform* ui);
  static void BuildLeaderboardPanel(engine::World& world, engine::Transform* ui);
  // The level progress bar under the level label `label` in the status row `row`.
  static void BuildLevelProgress(engine::World& world, engine::RectTransform* row, engine::RectTransform* label,
                                 GamePlayPanelScript* panel, engine::GameObject* camera);
  // The screen's fade cover, on a canvas of its own above everything.
  static void BuildScreenFade(engine::World& world);
};

}  // namespace Vantile::Scene
