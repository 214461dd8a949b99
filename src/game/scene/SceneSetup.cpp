#include "game/scene/SceneSetup.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/World.h"
#include "game/board/Banner.h"
#include "game/board/SpecialBlockIntro.h"
#include "game/board/CellScript.h"
#include "game/base/ConstanceAndTags.h"
#include "game/board/DigitSpawnerScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/GridOutline.h"
#include "game/board/LayoutManager.h"
#include "game/board/NewScoreCounter.h"
#include "game/board/ShapeScript.h"
#include "game/board/SpecialBlockOverlay.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/input/NoMovesBanner.h"
#include "game/input/PointerClickAnimation.h"
#include "game/input/ShapeDrag.h"
#include "game/input/ShapeDragController.h"
#include "game/input/Tutorial.h"
#include "game/base/GameData.h"
#include "game/persistence/MainThreadDispatcher.h"
#include "game/persistence/SaveGameManager.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/PoolManager.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/pieces/ShapeFactory.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/pieces/TextTimer.h"
#include "game/scene/AudioSetup.h"
#include "game/scene/BannerAreaSetup.h"
#include "game/scene/CameraFit.h"
#include "game/scene/ColorModeSetup.h"
#include "game/scene/ControlRegistry.h"
#include "game/scene/DialogsSetup.h"
#include "game/scene/SceneArt.h"
#include "game/scene/ScreenAnchor.h"
#include "game/scene/ShapeAssetsSetup.h"
#include "game/scene/TutorialSetup.h"
#include "game/scene/SkinArt.h"
#include "game/scene/UiBuild.h"
#include "game/base/ScreenSafeArea.h"
#include "game/ui/UIFlash.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/GoogleAdsManager.h"
#include "game/services/LocaleVariablesFacade.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/services/LeaderBoardManager.h"
#include "game/ui/DDOL.h"
#include "game/ui/GameBackground.h"
#include "game/ui/GamePlayPanelScript.h"
#include "game/ui/InitializeCloudServices.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/LoadingSpinner.h"
#include "game/ui/MainScreen.h"
#include "game/ui/MainScreenController.h"
#include "game/ui/PausePanel.h"
#include "game/board/SceneManagerScript.h"
#include "game/ui/ServicesController.h"
#include "game/ui/SkinSelectionPanel.h"
#include "game/ui/UIManagerScript.h"

namespace Vantile::Scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::World;
using namespace UiBuild;
using Texts = Localization::LocalizedTextFacade;

// ----- world helpers ---------------------------------------------------------------------------

engine::SpriteRenderer* AddSprite(GameObject& g, engine::SpritePtr sprite, int order = 0) {
  auto* r = g.AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return r;
}

}  // namespace

// ----- templates -------------------------------------------------------------------------------

namespace {

// One overlay of a block (ice, cracked, bomb): a picture over the block with its animator.
GameObject* MakeOverlay(World& world, Transform* parent, const std::string& name, engine::SpritePtr square,
                        engine::SpritePtr hex, Vec2 drawnSize, bool explodes) {
  GameObject* g = world.CreateGameObject(name, parent);
  auto* sr = AddSprite(*g, square, 2);
  if (drawnSize.x > 0) sr->SetSize(drawnSize);
  auto* anim = g->AddComponent<engine::Animator>();
  if (explodes) SpecialBlockOverlay::AddExplosionClip(*anim);
  else SpecialBlockOverlay::AddClearClip(*anim);
  auto* overlay = g->AddComponent<SpecialBlockOverlay>();
  overlay->sr = sr;
  overlay->anim = anim;
  overlay->blockSprite = std::move(square);
  overlay->hexSprite = std::move(hex);
  g->SetActive(false);
  return g;
}

}  // namespace

// A block: its picture, its ShapeScript and the three overlays. `drawnSize` (when set) fixes the
// drawn size of the picture so that theme pictures of board-cell size draw at piece-cell size.
World::Builder SceneSetup::BlockBuilder(Vec2 drawnSize, bool hex) {
  return [drawnSize, hex](World& world, Transform* parent) -> GameObject* {
    GameObject* g = world.CreateGameObject("Block", parent);
    g->SetLayer(std::string(ConstanceAndTags::CELL_LAYER));
    auto theme = hex ? SceneArt::HexTheme() : SceneArt::SquareTheme();
    auto* sr = AddSprite(*g, theme[1], 0);
    if (drawnSize.x > 0) sr->SetSize(drawnSize);
    auto* block = g->AddComponent<ShapeScript>();
    const Vec2 overlaySize = drawnSize;
    const auto iceSq = SkinArt::IceOverlay(false);
    const auto iceHex = SkinArt::IceOverlay(true);
    const auto crackSq = SkinArt::CrackedOverlay(false);
    const auto crackHex = SkinArt::CrackedOverlay(true);
    const auto bomb = SceneArt::Ring(Color::Hex(0xFF5C6C), 0.12f, 0.5f, 0.8f);
    GameObject* ice = MakeOverlay(world, &g->transform(), "Ice", iceSq, iceHex, overlaySize, false);
    GameObject* cracked = MakeOverlay(world, &g->transform(), "Cracked", crackSq, crackHex, overlaySize, false);
    GameObject* bombAnim = MakeOverlay(world, &g->transform(), "Bomb", bomb, bomb, {}, true);
    block->overlayRenderers = {ice->GetComponent<engine::SpriteRenderer>(),
                               cracked->GetComponent<engine::SpriteRenderer>(),
                               bombAnim->GetComponent<engine::SpriteRenderer>()};
    block->iceAnim = ice;
    block->crackedAnim = cracked;
    block->bombAnim = bombAnim;
    block->_spriteRenderer = sr;
    return g;
  };
}

namespace {

World::Builder BoardCellBuilder(bool hex) {
  return [hex](World& world, Transform* parent) -> GameObject* {
    GameObject* g = world.CreateGameObject("Cell", parent);
    g->SetTag(std::string(ConstanceAndTags::TAG_BOX));
    g->SetLayer(std::string(ConstanceAndTags::BOX_LAYER));
    auto theme = hex ? SceneArt::HexTheme() : SceneArt::SquareTheme();
    auto* sr = AddSprite(*g, theme[0], -2);
    auto* collider = g->AddComponent<engine::BoxCollider2D>();
    // Neighbouring colliders share edges exactly (the hex ones tile like bricks, one row pitch
    // high), so a piece's small trigger touches one board cell away from the borders.
    collider->size = hex ? Vec2{SceneArt::HexCellWidth + 0.02f, 0.75f * SceneArt::HexCellHeight + 0.02f}
                         : Vec2{SceneArt::SquareCell, SceneArt::SquareCell};
    GameObject* hint = world.CreateGameObject("Hint", &g->transform());
    auto* hr = AddSprite(*hint, hex ? SceneArt::Hexagon(Color::White(), false) : SceneArt::RoundedSquare(Color::White(), 0.14f, false), -1);
    hr->color = Color{1, 1, 1, 0};
    auto* cell = g->AddComponent<CellScript>();
    cell->cellSpriteRenderer = sr;
    cell->hintRenderer = hr;
    cell->defaultSprite = theme[0];
    return g;
  };
}

World::Builder PieceRootBuilder(bool hex) {
  return [hex](World& world, Transform* parent) -> GameObject* {
    GameObject* g = world.CreateGameObject("Shape", parent);
    g->SetLayer(std::string(ConstanceAndTags::INPUT_LAYER));
    auto* grab = g->AddComponent<engine::BoxCollider2D>();
    grab->size = {5, 5};
    if (hex) {
      auto* piece = g->AddComponent<HexaInputShapeScript>();
      piece->pointerGrabCollider = grab;
    } else {
      auto* piece = g->AddComponent<InputShapScript>();
      piece->pointerGrabCollider = grab;
    }
    g->AddComponent<ShapeDrag>();
    return g;
  };
}

World::Builder PopupBuilder() {
  return [](World& world, Transform* parent) -> GameObject* {
    RectTransform* rt = Node(world, parent, "ScorePopup", {0.5f, 0.5f}, {0, 0}, {520, 130});
    auto* counter = rt->gameObject().AddComponent<NewScoreCounter>();
    SceneSetup::PopupText(world, rt, *counter, 84);
    return &rt->gameObject();
  };
}

}  // namespace

void SceneSetup::PopupText(World& world, RectTransform* popup, NewScoreCounter& counter, float fontSize) {
  // The plate first, so that the text is drawn over it; a dark plate keeps white text well above
  // 4.5:1 over the brightest block.
  RectTransform* plate = Node(world, &popup->transform(), "Plate", {0.5f, 0.5f}, {0, 0}, popup->sizeDelta + Vec2{40, 20});
  counter.plate = AddImage(plate, SceneArt::RoundedSquare(Color{0.05f, 0.08f, 0.18f, 0.88f}, 0.3f, false));
  plate->gameObject().SetActive(false);
  RectTransform* label = Node(world, &popup->transform(), "Text", {0.5f, 0.5f}, {0, 0}, popup->sizeDelta);
  counter.text = AddText(label, "+0", fontSize, Color::White(), true);
  counter.ceiling = [] {
    const Managers::LayoutManager* layout = Managers::LayoutManager::Instance();
    const RectTransform* header = layout != nullptr ? layout->headerPanel.Get() : nullptr;
    return header != nullptr ? std::optional<float>(header->screenRect().yMin()) : std::nullopt;
  };
}

void SceneSetup::Register(World& world) {
  world.RegisterScene(SceneIndex, [](World& w) { Build(w); });
}

void SceneSetup::Build(World& world) {
  ControlRegistry::Clear();
  auto& screen = world.GetSystem<engine::Screen>();
  const float aspect = screen.height() > 0 ? static_cast<float>(screen.width()) / static_cast<float>(screen.height())
                                           : 0.5625f;
  const float camSize = CameraFit::SizeFor(aspect, CameraSize, MinViewWidth);

  // Piece cells touch board cells only; nothing else in the scene meets.
  auto& physics = world.GetSystem<engine::Physics2D>();
  const std::string layers[] = {"Default", std::string(ConstanceAndTags::INPUT_LAYER),
                                std::string(ConstanceAndTags::BOX_LAYER), std::string(ConstanceAndTags::CELL_LAYER)};
  for (const auto& a : layers)
    for (const auto& b : layers) physics.SetLayerCollision(a, b, false);
  physics.SetLayerCollision(std::string(ConstanceAndTags::CELL_LAYER), std::string(ConstanceAndTags::BOX_LAYER), true);

  // Camera.
  GameObject* camObject = world.CreateGameObject("Main Camera");
  camObject->SetTag("MainCamera");
  camObject->transform().localPosition = {0, 0, -10};
  auto* camera = camObject->AddComponent<engine::Camera>();
  camera->orthographicSize = camSize;
  auto* fit = camObject->AddComponent<CameraFit>();
  fit->viewHalfHeight = CameraSize;
  fit->minViewWidth = MinViewWidth;
  camera->backgroundColor = SceneArt::Background;
  camObject->AddComponent<UI::GameBackground>()->_camera = camera;

  // Services and managers that live for the whole process or the scene.
  GameObject* analytics = world.CreateGameObject("Analytics");
  analytics->AddComponent<AnalyticsManager>();
  analytics->AddComponent<DDOL>();
  GameObject* managers = world.CreateGameObject("Managers");
  managers->AddComponent<GameData>();
  managers->AddComponent<MainThreadDispatcher>();
  AudioSetup::AddAudio(*managers);
  managers->AddComponent<GoogleAdsManager>();
  managers->AddComponent<InitializeCloudServices>();
  managers->AddComponent<ServicesController>();
  // A starting block picks its overlays by board kind when it is shown, so one template serves both.
  managers->AddComponent<LevelManager>()->_shapePrefab = BlockBuilder({}, false);
  TutorialSetup::Build(world, *managers->AddComponent<Tutorial>());
  auto* sceneManager = managers->AddComponent<SceneManagerScript>();
  for (int skin = 0; skin < SkinArt::Count; ++skin) {
    sceneManager->squareThemes.push_back(Theme{SkinArt::SquareTheme(skin)});
    sceneManager->hexThemes.push_back(Theme{SkinArt::HexTheme(skin)});
  }

  // Board: the outline object carries the frame line and the board, so the layout moves and
  // scales both together.
  GameObject* outlineObject = world.CreateGameObject("GridOutline");
  auto* line = outlineObject->AddComponent<engine::LineRenderer>();
  line->useWorldSpace = false;
  line->width = 0.09f;
  line->color = SceneArt::Frame;
  line->sortingOrder = -3;
  auto* outline = outlineObject->AddComponent<GridOutline>();
  outline->_lineRenderer = line;
  outline->_blockBorderOffset = 0.84f;
  outline->_hexBorderOffset = 0.14f;
  GameObject* boardObject = world.CreateGameObject("Board", &outlineObject->transform());
  auto* grid = boardObject->AddComponent<GridManagerScript>();
  grid->cellPrefab = BoardCellBuilder(false);
  grid->hexCellPrefab = BoardCellBuilder(true);
  grid->_boardHoverColor = Color{0.80f, 0.84f, 0.95f, 1};
  grid->_boardFadeColor = Color{0.32f, 0.35f, 0.44f, 1};
  grid->BlockCellHintSprite = SceneArt::RoundedSquare(Color::White(), 0.14f, false);
  grid->BlockCellHintColor = Color{1, 1, 1, 0.55f};
  grid->HexCellHintSprite = SceneArt::Hexagon(Color::White(), false);
  grid->HexCellHintColor = Color{1, 1, 1, 0.55f};

  // Tray: slot markers under the board, the spawn point off to the right, the grab zones.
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

  // Piece factory and pool.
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

  // Score, drag control, saved game, layout.
  GameObject* scoreObject = world.CreateGameObject("ScoreManager");
  auto* scoreManager = scoreObject->AddComponent<ScoreManagerScript>();
  GameObject* dragObject = world.CreateGameObject("ShapeDragController");
  auto* drag = dragObject->AddComponent<ShapeDragController>();
  drag->cam = camera;
  GameObject* saveObject = world.CreateGameObject("SaveGameManager");
  auto* save = saveObject->AddComponent<SaveGameManager>();
  save->shapeManagerScript = tray;
  save->scoreManagerScript = scoreManager;
  save->gridManagerScript = grid;
  save->shapeChildPrefab = BlockBuilder({}, false);
  GameObject* layoutObject = world.CreateGameObject("LayoutManager");
  auto* layout = layoutObject->AddComponent<Managers::LayoutManager>();
  layout->cam = camera;
  layout->gridOutline = outline;
  layout->shapeManager = tray;
  layout->grabZone = grabZone;

  // ----- user interface ----------------------------------------------------------------------
  GameObject* canvasObject = world.CreateGameObject("Canvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->referenceResolution = {1080, 1920};
  // Phones taller than the reference get a taller canvas, tablets a wider one: the reference
  // screen always fits inside.
  canvas->screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
  canvasObject->AddComponent<RectTransform>();
  Transform* ui = &canvasObject->transform();
  // The game's bar, status row, rotate buttons and banners sit among the world's sprites, over the
  // board and the resting pieces but under a piece in the hand; the panels and the main screen
  // stay on the overlay canvas above everything.
  GameObject* playCanvasObject = world.CreateGameObject("GameplayCanvas");
  auto* playCanvas = playCanvasObject->AddComponent<engine::Canvas>();
  playCanvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
  playCanvas->sortingOrder = GameplayCanvasOrder;
  playCanvas->referenceResolution = canvas->referenceResolution;
  playCanvas->screenMatchMode = canvas->screenMatchMode;
  playCanvasObject->AddComponent<RectTransform>();
  playCanvasObject->AddComponent<UI::UIManagerScript>();
  Transform* play = &playCanvasObject->transform();

  // Gameplay screen: the top bar above the board.
  RectTransform* gameplay = Stretch(world, play, "GamePlayPanel");
  auto* gameplayScript = gameplay->gameObject().AddComponent<GamePlayPanelScript>();
  // The header (the top bar and the status row under it) keeps inside the safe area; the layout
  // gives the board the band below it.
  RectTransform* safeArea = Stretch(world, &gameplay->transform(), "SafeArea");
  safeArea->gameObject().AddComponent<UI::ScreenSafeArea>();
  RectTransform* header = Node(world, &safeArea->transform(), "Header", {0.5f, 1}, {0, 0}, {0, HeaderHeight}, {0.5f, 1});
  header->anchorMin = {0, 1};
  header->anchorMax = {1, 1};
  layout->headerPanel = header;
  Transform* hud = &header->transform();
  IconButton(world, hud, "PauseButton", {0, 1}, {90, -80}, 110, "pause", "pause", [] {
    if (auto* p = UI::PausePanel::Instance()) p->Show();
  });
  IconButton(world, hud, "SkinsButton", {1, 1}, {-225, -80}, 110, "skins", "skins", [] {
    if (auto* p = GamePlayPanelScript::Instance()) p->OpenSkinPanel();
  });
  RectTransform* board = IconButton(world, hud, "LeaderboardButton", {1, 1}, {-90, -80}, 110, "star", "leaderboard",
                                    [] {
                                      AudioManager::PlayAudioClip(ConstanceAndTags::AUDIO_CLICK, 1, 1);
                                      LeaderBoardManager::ShowLeaderboard();
                                    });
  // The leaderboard's glyph: three bars instead of the star.
  if (auto* glyph = board->transform().Find("Icon")) glyph->gameObject().SetActive(false);
  for (int i = 0; i < 3; ++i) {
    const float h = 26.0f + 18.0f * static_cast<float>((i == 1) ? 2 : (i == 0 ? 1 : 0));
    RectTransform* bar = Node(world, &board->transform(), "Bar", {0.5f, 0}, {-24.0f + 24.0f * static_cast<float>(i), 30},
                              {18, h}, {0.5f, 0});
    AddImage(bar, SceneArt::Box(Color::White(), 0.2f));
  }
  RectTransform* best = Node(world, hud, "HighScore", {0.5f, 1}, {30, -62}, {420, 70});
  engine::Text* highScoreText = AddText(best, "0", 46, SceneArt::Accent, true);
  RectTransform* crown = Node(world, hud, "HighScoreIcon", {0.5f, 1}, {-80, -62}, {44, 44});
  AddImage(crown, SceneArt::Icon("star", SceneArt::Accent));
  RectTransform* scoreRect = Node(world, hud, "Score", {0.5f, 1}, {0, -158}, {700, 120});
  engine::Text* scoreText = AddText(scoreRect, "0", 104, Color::White(), true);
  RectTransform* timerRect = Node(world, hud, "Timer", {0.5f, 1}, {260, -158}, {200, 50});
  engine::Text* timerText = AddText(timerRect, "", 36, SceneArt::TextDim);
  // Level and revives share the row between the board and the tray with the rotation toggle
  // (the layout gives the board the band above it).
  RectTransform* row = Node(world, hud, "StatusRow", {0.5f, 0}, {0, StatusRowY}, {1080, 100});
  RectTransform* levelRect = Node(world, &row->transform(), "Level", {0.5f, 0.5f}, {0, 0}, {300, 56});
  engine::Text* levelText = AddText(levelRect, "", 40, SceneArt::TextDim, true);
  Localization::LocaleVariablesFacade::Bind(levelText, "GamePlay_Level");
  RectTransform* revivesPlate = Node(world, &row->transform(), "Revives", {1, 0.5f}, {-120, 0}, {150, 70});
  AddImage(revivesPlate, SceneArt::RoundedSquare(SceneArt::Panel, 0.5f, false));
  RectTransform* revivesIcon = Node(world, &revivesPlate->transform(), "Icon", {0, 0.5f}, {34, 0}, {40, 40});
  AddImage(revivesIcon, SceneArt::Icon("revive", SceneArt::Accent));
  RectTransform* revivesRect = Node(world, &revivesPlate->transform(), "Count", {0.5f, 0.5f}, {22, 0}, {80, 60});
  engine::Text* revivesText = AddText(revivesRect, "3", 40, Color::White(), true);
  gameplayScript->_currentLevel = levelText;
  BuildLevelProgress(world, row, levelRect, gameplayScript, camObject);
  gameplayScript->_currentRevives = revivesText;
  scoreManager->scoreText = scoreText;
  scoreManager->highScoreText = highScoreText;
  scoreManager->timerText = timerText;

  // Score pop-ups rise in the gameplay panel.
  GameObject* spawnerObject = world.CreateGameObject("DigitSpawner");
  auto* spawner = spawnerObject->AddComponent<DigitSpawnerScript>();
  spawner->scoreCounterPrefab = PopupBuilder();
  spawner->canvasTransform = gameplay;

  // Rotation mode: the toggle between board and tray, a rotate button under each slot.
  RectTransform* toggleCanvas = Node(world, hud, "RotationToggleCanvas", {0.5f, 0}, {0, StatusRowY}, {1080, 100});
  // Wide enough for the longer of its two labels on one line, clear of the level text.
  RectTransform* toggleRect = Node(world, &toggleCanvas->transform(), "RotationToggle", {0, 0.5f}, {215, 0}, {370, 84});
  AddImage(toggleRect, SceneArt::RoundedSquare(SceneArt::Panel, 0.5f, false), Color::White(), true);
  auto* toggle = toggleRect->gameObject().AddComponent<engine::Toggle>();
  RectTransform* knob = Node(world, &toggleRect->transform(), "On", {0, 0.5f}, {42, 0}, {64, 64});
  engine::Image* knobImage = AddImage(knob, SceneArt::Circle(SceneArt::Accent));
  RectTransform* knobIcon = Node(world, &toggleRect->transform(), "Icon", {0, 0.5f}, {42, 0}, {44, 44});
  AddImage(knobIcon, SceneArt::Icon("rotate"));
  RectTransform* labelRect = Node(world, &toggleRect->transform(), "Label", {0, 0.5f}, {222, 0}, {276, 60});
  engine::Text* label = AddText(labelRect, "", 32, Color::White(), true);
  label->wrap = false;
  toggle->graphic = knobImage;
  toggle->SetIsOnWithoutNotify(false);
  ControlRegistry::Register("rotation-toggle", toggleRect);
  RectTransform* highlight = Node(world, &toggleRect->transform(), "Highlight", {0.5f, 0.5f}, {0, 0}, {400, 112});
  AddImage(highlight, SceneArt::Ring(SceneArt::Accent, 0.12f, 0.5f));
  // The ring blinks while it is shown, to draw the eye to the toggle.
  auto* flash = highlight->gameObject().AddComponent<UIFlash>();
  flash->group = highlight->gameObject().AddComponent<engine::CanvasGroup>();
  flash->flashRate = 0.35f;
  highlight->gameObject().SetActive(false);
  RectTransform* hand = Node(world, &toggleRect->transform(), "ClickHand", {0.5f, 0}, {60, -40}, {90, 90});
  // The hand comes up from below the switch and taps it.
  auto* tap = hand->gameObject().AddComponent<PointerClickAnimation>();
  tap->image = AddImage(hand, SceneArt::Icon("hand"));
  tap->animationStart = Node(world, &toggleRect->transform(), "ClickHandStart", {0.5f, 0}, {150, -120}, {1, 1});
  tap->animationTarget = Node(world, &toggleRect->transform(), "ClickHandTarget", {0.5f, 0}, {40, -10}, {1, 1});
  hand->gameObject().SetActive(false);
  tray->rotationToggleCanvas = &toggleCanvas->gameObject();
  tray->rotationToggle = toggle;
  tray->rotationToggleLabel = label;
  tray->rotationHighlight = &highlight->gameObject();
  tray->rotationClickAnimation = &hand->gameObject();
  for (int i = 0; i < 3; ++i) {
    RectTransform* rotate = IconButton(world, &gameplay->transform(), "RotateButton" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, 84, "rotate",
                                       "rotate " + std::to_string(i), [i] {
                                         if (auto* t = ShapeManagerScript::Instance()) t->OnRotationButtonClick(i);
                                       }, nullptr, Color::Hex(0x2C3F6E));
    auto* follow = rotate->gameObject().AddComponent<ScreenAnchor>();
    // Over its slot, in the band between the board and the tray.
    follow->target = tray->shapePositions[static_cast<size_t>(i)];
    follow->worldY = [] {
      const Managers::LayoutManager* l = Managers::LayoutManager::Instance();
      return l != nullptr ? std::optional<float>(l->ButtonsBandCentreY()) : std::nullopt;
    };
    follow->edgeMargin = 16;
    tray->rotationIconCanvases[static_cast<size_t>(i)] = &rotate->gameObject();
  }

  // Message banner over the board, and the end-of-game banner.
  RectTransform* bannerRect = Node(world, play, "Banner", {0.5f, 0.5f}, {0, 330}, {940, 250});
  auto* bannerGroup = bannerRect->gameObject().AddComponent<engine::CanvasGroup>();
  bannerGroup->alpha = 0;
  bannerGroup->blocksRaycasts = false;
  AddImage(bannerRect, SceneArt::RoundedSquare(Color{0.05f, 0.08f, 0.18f, 0.92f}, 0.12f, false));
  RectTransform* bannerTitle = Node(world, &bannerRect->transform(), "Title", {0.5f, 0.5f}, {0, 40}, {900, 120});
  RectTransform* bannerMessage = Node(world, &bannerRect->transform(), "Message", {0.5f, 0.5f}, {0, -60}, {900, 70});
  auto* banner = bannerRect->gameObject().AddComponent<Banner>();
  banner->_banner = bannerGroup;
  banner->_title = AddText(bannerTitle, "", 64, Color::White(), true);
  banner->_message = AddText(bannerMessage, "", 40, SceneArt::TextDim);
  // Moved up over the board, it leaves the top bar's buttons in view.
  banner->topReserve = 150;
  banner->edgeMargin = 16;
  // The cards that introduce special blocks use the banner; they watch from the always-shown canvas.
  playCanvasObject->AddComponent<SpecialBlockIntro>()->cardDuration = 4;

  RectTransform* noMovesRect = Node(world, play, "NoMovesBanner", {0.5f, 0.5f}, {0, 0}, {1080, 220});
  auto* noMovesGroup = noMovesRect->gameObject().AddComponent<engine::CanvasGroup>();
  noMovesGroup->alpha = 0;
  noMovesGroup->blocksRaycasts = false;
  AddImage(noMovesRect, SceneArt::Box(Color{SceneArt::ButtonRed.r, SceneArt::ButtonRed.g, SceneArt::ButtonRed.b, 0.94f}));
  RectTransform* noMovesTitle = Node(world, &noMovesRect->transform(), "Title", {0.5f, 0.5f}, {0, 40}, {1000, 100});
  AddText(noMovesTitle, Texts::NoMovesTitle(), 72, Color::White(), true);
  RectTransform* noMovesText = Node(world, &noMovesRect->transform(), "Text", {0.5f, 0.5f}, {0, -50}, {1000, 70});
  auto* noMoves = noMovesRect->gameObject().AddComponent<NoMovesBanner>();
  noMoves->_banner = noMovesGroup;
  noMoves->_bannerText = AddText(noMovesText, "", 44, Color::White());
  noMoves->_bannerMessage = Texts::RevivesRemaining();

  // Panels over the game.
  GameObject* owner = nullptr;
  engine::CanvasGroup* group = nullptr;
  BuildPausePanel(world, ui);
  BuildSkinPanel(world, ui);
  BuildEndPanels(world, ui);
  BuildRateUsPanel(world, ui);

  // Main screen.
  {
    RectTransform* pivot = PanelPivot(world, ui, owner, "MainScreen", group, true);
    auto* main = owner->AddComponent<UI::MainScreen>();
    static_cast<UI::PanelBase<UI::MainScreen>*>(main)->_pivot = group;
    main->_background = AddImage(pivot, SceneArt::Box(Color::White()), SceneArt::Background, true);
    Transform* m = &pivot->transform();
    RectTransform* title = Node(world, m, "Title", {0.5f, 1}, {0, -430}, {1000, 220});
    main->_gameTitle = AddText(title, Texts::GameTitle(), 190, Color::White(), true);
    AddButton(title, "title", [] {
      if (auto* s = UI::MainScreen::Instance()) s->TitleClick();
    });
    const auto colours = SceneArt::BlockColours();
    for (int i = 0; i < 5; ++i) {
      RectTransform* chip = Node(world, m, "Chip", {0.5f, 1}, {-200.0f + 100.0f * static_cast<float>(i), -600}, {80, 80});
      AddImage(chip, i % 2 == 0 ? SceneArt::RoundedSquare(colours[static_cast<size_t>(i)], 0.18f, true)
                                : SceneArt::Hexagon(colours[static_cast<size_t>(i)], true, 0.8f, 0.92f));
    }
    auto modeButton = [&](const std::string& name, const std::string& caption, float y, Color colour,
                          std::function<void()> click, bool hexGlyph) {
      RectTransform* b = Node(world, m, name, {0.5f, 0.5f}, {0, y}, {720, 190});
      AddImage(b, SceneArt::RoundedSquare(colour, 0.35f, true), Color::White(), true);
      AddButton(b, name == "BlocksButton" ? "blocks" : "hex", std::move(click));
      RectTransform* t = Node(world, &b->transform(), "Text", {0.5f, 0.5f}, {40, 0}, {500, 150});
      AddText(t, caption, 92, Color::White(), true);
      for (int k = 0; k < (hexGlyph ? 3 : 4); ++k) {
        const float gx = hexGlyph ? -250.0f + 36.0f * static_cast<float>(k % 2) + (k == 2 ? 18.0f : 0.0f)
                                  : -268.0f + 40.0f * static_cast<float>(k % 2);
        const float gy = hexGlyph ? (k < 2 ? -18.0f : 14.0f) : (k < 2 ? -20.0f : 20.0f);
        RectTransform* glyph = Node(world, &b->transform(), "Glyph", {0.5f, 0.5f}, {gx, gy}, {36, 36});
        AddImage(glyph, hexGlyph ? SceneArt::Hexagon(Color{1, 1, 1, 0.9f}, false) : SceneArt::RoundedSquare(Color{1, 1, 1, 0.9f}, 0.2f, false));
      }
    };
    modeButton("BlocksButton", Texts::BlocksButton(), 60, SceneArt::ButtonBlue, [] {
      if (auto* s = UI::MainScreen::Instance()) s->BlocksClick();
    }, false);
    modeButton("HexButton", Texts::HexButton(), -180, SceneArt::ButtonViolet, [] {
      if (auto* s = UI::MainScreen::Instance()) s->HexClick();
    }, true);
    engine::Image* soundIcon = nullptr;
    engine::Image* musicIcon = nullptr;
    IconButton(world, m, "SoundButton", {0.5f, 0}, {-330, 260}, 140, "sound", "sound", [] {
      if (auto* s = UI::MainScreen::Instance()) s->SoundClick();
    }, &soundIcon);
    IconButton(world, m, "MusicButton", {0.5f, 0}, {-110, 260}, 140, "music", "music", [] {
      if (auto* s = UI::MainScreen::Instance()) s->MusicClick();
    }, &musicIcon);
    IconButton(world, m, "RateButton", {0.5f, 0}, {110, 260}, 140, "star", "rate", [] {
      if (auto* s = UI::MainScreen::Instance()) s->RateUSClick();
    });
    RectTransform* rankings = IconButton(world, m, "RankingsButton", {0.5f, 0}, {330, 260}, 140, "star", "rankings", [] {
      if (auto* s = UI::MainScreen::Instance()) s->RankingsClick();
    });
    if (auto* glyph = rankings->transform().Find("Icon")) glyph->gameObject().SetActive(false);
    for (int i = 0; i < 3; ++i) {
      const float h = 30.0f + 22.0f * static_cast<float>((i == 1) ? 2 : (i == 0 ? 1 : 0));
      RectTransform* bar = Node(world, &rankings->transform(), "Bar", {0.5f, 0}, {-28.0f + 28.0f * static_cast<float>(i), 36},
                                {22, h}, {0.5f, 0});
      AddImage(bar, SceneArt::Box(Color::White(), 0.2f));
    }
    main->_sound = soundIcon;
    main->_music = musicIcon;
    main->_soundOn = SceneArt::Icon("sound");
    main->_soundOff = SceneArt::Icon("sound-off");
    main->_musicOn = SceneArt::Icon("music");
    main->_musicOff = SceneArt::Icon("music-off");
    // Hangs from the top edge, just above it while hidden.
    RectTransform* toast = Node(world, m, "NotificationToast", {0.5f, 1}, {0, 110}, {800, 110}, {0.5f, 1});
    AddImage(toast, SceneArt::RoundedSquare(SceneArt::Panel, 0.4f, false));
    RectTransform* toastText = Node(world, &toast->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {760, 90});
    AddText(toastText, Texts::NotificationTestToast(), 40, Color::White());
    auto* toastGroup = toast->gameObject().AddComponent<engine::CanvasGroup>();
    toastGroup->alpha = 0;
    toastGroup->blocksRaycasts = false;
    main->_notificationToast = toastGroup;
    owner->AddComponent<Controllers::MainScreenController>();
  }

  BuildLeaderboardPanel(world, ui);
  BuildGameServices(world);

  // Loading cover and spinner, on top of everything.
  {
    RectTransform* pivot = PanelPivot(world, ui, owner, "LoadingPanel", group, false);
    AddImage(pivot, SceneArt::Box(Color::White()), SceneArt::Background, true);
    auto* panel = owner->AddComponent<UI::LoadingPanel>();
    static_cast<UI::PanelBase<UI::LoadingPanel>*>(panel)->_pivot = group;
  }
  {
    RectTransform* root = Stretch(world, ui, "LoadingSpinner");
    auto* spinner = root->gameObject().AddComponent<Util::LoadingSpinner>();
    RectTransform* overlay = Stretch(world, &root->transform(), "Loading");
    AddImage(overlay, SceneArt::Box(Color{0, 0, 0, 0.45f}), Color::White(), true);
    RectTransform* wheel = Node(world, &overlay->transform(), "Spinner", {0.5f, 0.5f}, {0, -420}, {150, 150});
    AddImage(wheel, SceneArt::Icon("rotate", SceneArt::Accent));
    overlay->gameObject().SetActive(false);
    spinner->loading = &overlay->gameObject();
    spinner->spinner = wheel;
    spinner->spinSpeed = 300;
  }
  BannerAreaSetup::Build(world);
  DialogsSetup::Build(world);
  BuildScreenFade(world);
  AudioSetup::AddButtonSounds();
  ColorModeSetup::AddLooks(world);
}

std::string SceneSetup::PutDebugBlock(World& world, Vector2Int cell, int sprite, int state) {
  GridManagerScript* grid = GridManagerScript::Instance();
  if (grid == nullptr || grid->GetCellGridValue(cell) == nullptr) return "no board cell there";
  if (sprite < 0 || sprite > SceneManagerScript::bombIndex) return "sprite must be 0.." + std::to_string(SceneManagerScript::bombIndex);
  if (state < 0 || state > static_cast<int>(BlockState::Exploding)) return "state must be 0..3";
  if (ShapeScript* old = grid->GetFittedShapeGridValue(cell)) world.Destroy(&old->gameObject());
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
  if (auto* scene = SceneManagerScript::Instance()) block->SetThemeSprite(scene->GetCurrentThemeSprite(sprite));
  block->UpdateState(static_cast<BlockState>(state));
  grid->SetClearanceGridValue(cell, 1);
  grid->SetFittedShapeGridValue(cell, block);
  return {};
}

int SceneSetup::FitStatus(const GameObject& piece) {
  if (auto* s = piece.GetComponent<InputShapScript>()) return s->_shapeFitRotation;
  if (auto* h = piece.GetComponent<HexaInputShapeScript>()) return h->_shapeFitRotation;
  return 0;
}

std::optional<int> SceneSetup::ShownScore() {
  ScoreManagerScript* score = ScoreManagerScript::Instance();
  if (score == nullptr || !score->scoreText) return std::nullopt;
  const std::string& text = score->scoreText->text;
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::pair<std::string, std::string>> SceneSetup::BannerShowing() {
  Banner* banner = Banner::Live();
  if (banner == nullptr || !banner->IsActive()) return std::nullopt;
  // The message line keeps its last text while switched off; the banner's own read-back knows.
  return std::make_pair(banner->Title(), banner->Message());
}

void SceneSetup::ColourAsDealt(GameObject& piece) {
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->SetSpriteForCurrentShape(piece);
}

bool SceneSetup::NoMovesBannerShowing() {
  NoMovesBanner* b = NoMovesBanner::Instance();
  return b != nullptr && b->_banner && b->_banner->gameObject().activeInHierarchy() && b->_banner->alpha > 0.01f;
}

std::string SceneSetup::NoMovesBannerText() {
  NoMovesBanner* b = NoMovesBanner::Instance();
  return b != nullptr && b->_bannerText ? b->_bannerText->text : std::string();
}

bool SceneSetup::BoardClearing() {
  GridManagerScript* grid = GridManagerScript::Instance();
  return grid != nullptr && grid->_numberOfRowColumnClearCoroutinesRunning > 0;
}

}  // namespace Vantile::Scene
