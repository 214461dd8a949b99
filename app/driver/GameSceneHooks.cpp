#include "driver/GameSceneHooks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "driver/AudioState.h"
#include "driver/LanguageChoice.h"
#include "driver/ScreenPoints.h"
#include "driver/ServicesState.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer2D.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/NewScoreCounter.h"
#include "game/board/ShapeScript.h"
#include "game/board/ShapeScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/input/ShapeDragController.h"
#include "game/input/PointerClickAnimation.h"
#include "game/input/Tutorial.h"
#include "game/input/TutorialHand.h"
#include "game/persistence/GameData.h"
#include "game/persistence/MainThreadDispatcher.h"
#include "game/persistence/WorkerCount.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/pieces/ShapeData.h"
#include "game/pieces/ShapeFactory.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/scene/ControlRegistry.h"
#include "game/scene/SceneSetup.h"
#include "game/services/StringTables.h"
#include "game/ui/DialogManager.h"
#include "game/ui/FadeOutIn.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/ModalDialog.h"
#include "game/ui/TimerModalDialog.h"
#include "game/ui/LoadingSpinner.h"
#include "game/ui/MainScreen.h"
#include "game/ui/NoMoreMovesPanel.h"
#include "game/ui/PanelFader.h"
#include "game/ui/PausePanel.h"
#include "game/ui/LeaderboardPanel.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/ScorePanel.h"
#include "game/ui/SkinSelectionPanel.h"

namespace driver {
namespace {

using json = nlohmann::ordered_json;
using Vantile::Vector2Int;
using Vantile::Scene::SceneSetup;

constexpr std::string_view kEventPrefix = "[ANALYTICS] Event ";
// A drag moves the finger at most this many pixels a frame, for at most this many frames.
constexpr float kMaxFingerStep = 40;
constexpr int kMaxDragSteps = 300;
// Cell 0 is on the board cell when its centre is this close (pixels) and has moved less than
// kRestPixels since the last frame.
constexpr float kOnCellPixels = 1;
constexpr float kRestPixels = 0.25f;
// At the screen's edge the finger can go no further: cell 0 within this part of a cell counts.
constexpr float kEdgeCellFraction = 0.25f;

engine::InputEvent TouchEvent(engine::TouchPhase phase, engine::Vec2 position) {
  engine::InputEvent e;
  e.kind = engine::InputEvent::Kind::Touch;
  e.fingerId = 0;
  e.phase = phase;
  e.position = position;
  return e;
}

bool SpinnerShowing() {
  auto* spinner = Vantile::Util::LoadingSpinner::Instance();
  return spinner != nullptr && spinner->loading && spinner->loading->activeInHierarchy();
}

template <class Panel>
bool PanelShown() {
  Panel* p = Panel::Instance();
  return p != nullptr && p->Active();
}

json TrayEntry(engine::GameObject* piece) {
  if (piece == nullptr) return nullptr;
  json entry;
  entry["name"] = piece->name();
  const Vantile::CellStructure* cells = nullptr;
  bool rotatable = false;
  if (auto* s = piece->GetComponent<InputShapScript>()) {
    cells = &s->ShapeCellStructure();
    rotatable = s->isRotatable;
  } else if (auto* h = piece->GetComponent<HexaInputShapeScript>()) {
    cells = &h->ShapeCellStructure();
    rotatable = h->isRotatable;
  }
  json list = json::array();
  if (cells != nullptr)
    for (const Vector2Int& c : *cells) list.push_back({c.x, c.y});
  entry["cells"] = list;
  entry["fit"] = SceneSetup::FitStatus(*piece);
  entry["rotatable"] = rotatable;
  entry["visible"] = piece->activeInHierarchy();
  return entry;
}

json BoardState() {
  GridManagerScript* grid = GridManagerScript::Instance();
  if (grid == nullptr || grid->GridWidth() == 0) return nullptr;
  json cells = json::array();
  for (int y = 0; y < grid->GridHeight(); ++y)
    for (int x = 0; x < grid->GridWidth(); ++x) {
      Vector2Int c{x, y};
      if (grid->GetCellGridValue(c) == nullptr) continue;
      Vantile::ShapeScript* block = grid->GetFittedShapeGridValue(c);
      cells.push_back({x, y, grid->GetClearanceGridValue(c), block ? block->spriteIndex : -1,
                       block ? static_cast<int>(block->state) : -1});
    }
  if (cells.empty()) return nullptr;
  json board;
  board["cells"] = cells;
  return board;
}

std::string Screen() {
  auto* main = Vantile::UI::MainScreen::Instance();
  if (main == nullptr) return "launching";
  if (main->Active()) return SpinnerShowing() ? "launching" : "main";
  return "game";
}

engine::Camera* MainCamera(engine::World& world) { return engine::Camera::main(world); }

}  // namespace

GameSceneHooks::GameSceneHooks() {
  logListener_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) {
      std::lock_guard<std::mutex> lock(eventsMutex_);
      if (keepHistory_) errors_.push_back(line);
    }
    auto at = line.find(kEventPrefix);
    if (at == std::string::npos) return;
    std::string name = line.substr(at + kEventPrefix.size());
    while (!name.empty() && (name.back() == '\n' || name.back() == ' ' || name.back() == '\r')) name.pop_back();
    std::lock_guard<std::mutex> lock(eventsMutex_);
    if (!keepHistory_) return;
    if (name == "drop_block" || name == "drop_hex") ++drops_;
    events_.Add(name);
  });
}

void GameSceneHooks::StopKeepingHistory() {
  std::lock_guard<std::mutex> lock(eventsMutex_);
  keepHistory_ = false;
  events_.Clear();
  errors_ = {};
}

GameSceneHooks::~GameSceneHooks() {
  // The process may end right after this: a save still being written (the quit handlers start
  // one) must reach its file first.
  Vantile::Util::WorkerCount::WaitUntilIdle();
  Vantile::Util::WorkerCount::SetFinishBeforeReturn(false);
  engine::Log::RemoveListener(logListener_);
}

std::vector<std::string> GameSceneHooks::Events() const {
  std::lock_guard<std::mutex> lock(eventsMutex_);
  return events_.All();
}

size_t GameSceneHooks::DropCount() const {
  std::lock_guard<std::mutex> lock(eventsMutex_);
  return drops_;
}

void GameSceneHooks::RegisterState(StateDump& state) {
  state.Set("screen", [this] { return json(launched_ ? Screen() : std::string("launching")); });
  state.Set("mode", [] { return json(GridManagerScript::IsHexGrid() ? "hex" : "blocks"); });
  state.Set("board", [] { return BoardState(); });
  state.Set("tray", [] {
    json tray = json::array();
    ShapeManagerScript* t = ShapeManagerScript::Instance();
    for (size_t i = 0; i < 3; ++i) tray.push_back(t ? TrayEntry(t->currentShapes[i].Get()) : json(nullptr));
    return tray;
  });
  state.Set("score", [] {
    auto* s = ScoreManagerScript::Instance();
    return json(s ? s->Score() : 0);
  });
  state.Set("shownScore", [] {
    auto shown = SceneSetup::ShownScore();
    return shown ? json(*shown) : json(nullptr);
  });
  state.Set("highScore", [] {
    auto* s = ScoreManagerScript::Instance();
    return json(s ? s->HighScore() : 0);
  });
  state.Set("level", [] {
    auto* l = Vantile::LevelManager::Instance();
    return json(l ? l->CurrentLevel() : 0);
  });
  state.Set("levelProgress", [] {
    auto* l = Vantile::LevelManager::Instance();
    return json(l ? l->CurrentLevelScoreProgress() : 0);
  });
  state.Set("revives", [] { return json(Vantile::GameData::CurrentGameModeReviveCount()); });
  state.Set("rotationMode", [] {
    auto* t = ShapeManagerScript::Instance();
    return json(t != nullptr && t->GetRotationStatus());
  });
  state.Set("inputLocked", [] {
    auto* d = Vantile::ShapeDragController::Instance();
    return json(d != nullptr && d->IsLocked());
  });
  state.Set("playingGame", [] { return json(Vantile::GameData::PlayingGame); });
  state.Set("panels", [] {
    json p;
    p["main"] = PanelShown<Vantile::UI::MainScreen>();
    p["loading"] = PanelShown<Vantile::UI::LoadingPanel>() || SpinnerShowing();
    p["pause"] = PanelShown<Vantile::UI::PausePanel>();
    p["noMoreMoves"] = PanelShown<Vantile::UI::NoMoreMovesPanel>();
    p["score"] = PanelShown<Vantile::UI::ScorePanel>();
    p["rateUs"] = PanelShown<Vantile::UI::RateUsPanel>();
    p["skins"] = PanelShown<Vantile::UI::SkinSelectionPanel>();
    p["leaderboard"] = PanelShown<Vantile::UI::LeaderboardPanel>();
    return p;
  });
  state.Set("dialogs", [] {
    json dialogs = json::array();
    if (auto* manager = Vantile::UI::DialogManager::Instance())
      for (Vantile::UI::ModalDialog* dialog : manager->Dialogs()) {
        if (dialog == nullptr || !dialog->IsShown()) continue;
        json d;
        d["kind"] = dynamic_cast<Vantile::UI::TimerModalDialog*>(dialog) != nullptr ? "timer" : "confirm";
        d["message"] = dialog->MessageText();
        dialogs.push_back(d);
      }
    return dialogs;
  });
  state.Set("banner", [] {
    auto banner = SceneSetup::BannerShowing();
    if (!banner) return json(nullptr);
    json b;
    b["title"] = banner->first;
    b["message"] = banner->second;
    return b;
  });
  state.Set("points", [] {
    engine::World* world = engine::World::Current();
    return world != nullptr ? ScreenPoints(*world) : json(nullptr);
  });
  // Whether the score panel says "New best!".
  state.Set("newBest", [] {
    const auto* panel = Vantile::UI::ScorePanel::Instance();
    return json(panel != nullptr && panel->ShowsNewBest());
  });
  state.Set("noMovesBanner", [] { return json(SceneSetup::NoMovesBannerShowing()); });
  state.Set("popups", [] {
    json popups = json::array();
    if (engine::World* world = engine::World::Current())
      for (auto* counter : world->FindObjectsOfType<NewScoreCounter>())
        if (counter->text) popups.push_back(counter->text->text);
    return popups;
  });
  state.Set("tutorial", [] {
    json t;
    const Vantile::Tutorial* tutorial = Vantile::Tutorial::Instance();
    t["playing"] = Vantile::Tutorial::IsPlaying();
    t["entry"] = tutorial != nullptr ? tutorial->TutorialIndex() : 0;
    t["step"] = tutorial != nullptr ? tutorial->CurrentShapeEntryIndex() : 0;
    return t;
  });
  state.Set("theme", [] {
    json t;
    t["skin"] = Vantile::GameData::SelectedSkin();
    t["light"] = Vantile::GameData::LightColorMode();
    return t;
  });
  state.Set("audio", [] { return AudioState(); });
  // The texts of the frame drawn last, where and in which colour (an extra key, for checks of
  // legibility against the screenshot's pixels): [text, [x, y, w, h] from the lower left,
  // [r, g, b, a], font size, covered].
  state.Set("texts", [] {
    json texts = json::array();
    engine::World* world = engine::World::Current();
    if (world == nullptr) return texts;
    const auto& items = world->GetSystem<engine::Renderer2D>().lastFrame().items;
    for (size_t i = 0; i < items.size(); ++i) {
      const engine::DrawItem& item = items[i];
      if (item.kind != engine::DrawItem::Kind::Text || item.text.empty() || item.color.a < 0.05f) continue;
      // Covered: a picture drawn later, half opaque or more, lies over the text's centre (a
      // panel's dimmed cover over the game behind it).
      bool covered = false;
      for (size_t j = i + 1; j < items.size() && !covered; ++j) {
        const engine::DrawItem& over = items[j];
        covered = over.kind == engine::DrawItem::Kind::Sprite && over.color.a >= 0.5f &&
                  std::fabs(over.center.x - item.center.x) * 2 < over.size.x &&
                  std::fabs(over.center.y - item.center.y) * 2 < over.size.y;
      }
      texts.push_back({item.text,
                       {item.center.x - item.size.x / 2, item.center.y - item.size.y / 2, item.size.x, item.size.y},
                       {item.color.r, item.color.g, item.color.b, item.color.a},
                       item.fontSize, covered});
    }
    return texts;
  });
  state.Set("language", [] { return json(Vantile::Localization::StringTables::SelectedLanguage()); });
  RegisterServicesState(state);
  // Keep the driver's own keys (sounds, log) after the game's, with events between them.
  state.Set("events", [this] { return json(Events()); });
  // Error lines logged since launch (an extra key: scenarios expect none, `expect errors == []`).
  state.Set("errors", [this] {
    std::lock_guard<std::mutex> lock(eventsMutex_);
    return json(errors_);
  });
}

void GameSceneHooks::BeforeFrame(engine::World& /*world*/) {
  // A frame waits for the saved-game workers the game started, so a run does not depend on how
  // the threads are scheduled. The window at real speed plays like the phone and never waits.
  if (waitForWorkers_) Vantile::Util::WorkerCount::WaitUntilIdle();
}

HookResult GameSceneHooks::Launch(ScriptHost& host) {
  {
    std::lock_guard<std::mutex> lock(eventsMutex_);
    events_.Clear();
    drops_ = 0;
    errors_.clear();
  }
  waitForWorkers_ = !host.options().windowed || host.options().fast;
  LaunchServices(host.options(), waitForWorkers_);
  Vantile::Util::WorkerCount::SetFinishBeforeReturn(waitForWorkers_);
  ChooseLanguage(host.options());
  SceneSetup::Register(host.world());
  host.world().LoadSceneNow(SceneSetup::SceneIndex);
  launched_ = true;
  return HookResult::Ok();
}

bool GameSceneHooks::IsIdle(engine::World& world) {
  if (Vantile::MainThreadDispatcher::PendingJobs() > 0) return false;
  if (SpinnerShowing() || PanelShown<Vantile::UI::LoadingPanel>()) return false;
  if (Vantile::UI::PanelFader::AnyFading()) return false;
  // The screen's cover fading in at start, or out before the scene is reloaded.
  if (auto* cover = Vantile::FadeOutIn::Instance(); cover != nullptr && cover->Fading()) return false;
  if (SceneSetup::BoardClearing()) return false;
  // The end of a game waits on the player: the revive offer (its countdown runs on), the rating
  // prompt or the score; so does a dialog on screen (a countdown's seconds tick on, but only the
  // player ends it early).
  if (PanelShown<Vantile::UI::NoMoreMovesPanel>() || PanelShown<Vantile::UI::ScorePanel>() ||
      PanelShown<Vantile::UI::RateUsPanel>())
    return true;
  if (auto* dialogs = Vantile::UI::DialogManager::Instance())
    for (Vantile::UI::ModalDialog* dialog : dialogs->Dialogs())
      if (dialog != nullptr && dialog->IsShown()) return true;
  // Turns, fades, shakes and banners are tweens, and every tween of the game ends by itself, but
  // for the tutorial hand's loops: the game rests once the hand shows the way (after its resume
  // delay or a restart's pause).
  int endless = 0;
  if (const auto* tutorial = Vantile::Tutorial::Instance(); tutorial != nullptr && tutorial->PlayingTutorial()) {
    if (tutorial->Waiting()) return false;
    if (const Vantile::TutorialHand* hand = tutorial->Hand()) endless = hand->RunningLoops();
  }
  // So does the tap that points at the rotation switch.
  for (const auto* tap : world.FindObjectsOfType<Vantile::PointerClickAnimation>())
    if (tap->Playing()) ++endless;
  if (world.GetSystem<engine::TweenManager>().Count() > endless) return false;
  const engine::RoutineScheduler& routines = world.routines();
  if (auto* grid = GridManagerScript::Instance()) {
    // The board's routines: clear passes, the end-of-game fade, and the move checks a clear pass
    // starts.
    if (grid->IsBoardFading() || grid->IsReviving() || routines.AnyRunningFor(grid)) return false;
    // A cleared block stays listed on its cell until its removal animation has ended.
    for (int y = 0; y < grid->GridHeight(); ++y)
      for (int x = 0; x < grid->GridWidth(); ++x)
        if (const Vantile::ShapeScript* block = grid->GetFittedShapeGridValue({x, y}); block != nullptr && block->destroying)
          return false;
  }
  if (auto* tray = ShapeManagerScript::Instance()) {
    if (tray->MovingPieceIn() || tray->FadingOutPiece()) return false;
    // The tray's routines: slides, fit refreshes, the move check and its automatic turn.
    if (routines.AnyRunningFor(tray)) return false;
    for (const auto& slot : tray->currentShapes) {
      engine::GameObject* piece = slot.Get();
      if (piece == nullptr) continue;
      const engine::Component* input = piece->GetComponent<InputShapScript>();
      if (input == nullptr) input = piece->GetComponent<HexaInputShapeScript>();
      if (input != nullptr && routines.AnyRunningFor(input)) return false;
    }
  }
  auto* drag = Vantile::ShapeDragController::Instance();
  return drag == nullptr || !drag->IsLocked();
}

HookResult GameSceneHooks::Settle(ScriptHost& host, double maxSeconds) {
  if (!launched_) return HookResult::Fail("settle: launch first");
  const int maxFrames = std::max(1, static_cast<int>(std::ceil(maxSeconds / host.frameSeconds())));
  int idleRun = 0;
  for (int f = 0; f < maxFrames; ++f) {
    if (host.RunFrames(1) == 0) break;
    idleRun = IsIdle(host.world()) ? idleRun + 1 : 0;
    if (idleRun >= 2) break;
  }
  return HookResult::Ok();
}

HookResult GameSceneHooks::Tap(ScriptHost& host, const std::string& name, std::optional<int> number) {
  const std::string control = number ? name + " " + std::to_string(*number) : name;
  engine::Vec2 point;
  if (!launched_ || !Vantile::Scene::ControlRegistry::FindPressPoint(host.world(), control, point))
    return HookResult::Fail("tap " + control + ": no visible control of that name");
  host.SendInput(TouchEvent(engine::TouchPhase::Began, point));
  host.RunFrames(1);
  host.SendInput(TouchEvent(engine::TouchPhase::Ended, point));
  host.RunFrames(1);
  return HookResult::Ok();
}

HookResult GameSceneHooks::Drag(ScriptHost& host, int slot, int cellX, int cellY) {
  const std::string what = "drag " + std::to_string(slot) + " " + std::to_string(cellX) + " " + std::to_string(cellY);
  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  GridManagerScript* grid = GridManagerScript::Instance();
  engine::Camera* camera = MainCamera(host.world());
  if (tray == nullptr || grid == nullptr || camera == nullptr) return HookResult::Fail(what + ": no game running");
  if (slot < 0 || slot > 2) return HookResult::Fail(what + ": slot must be 0, 1 or 2");
  engine::GameObject* piece = tray->currentShapes[static_cast<size_t>(slot)].Get();
  if (piece == nullptr || !piece->activeInHierarchy()) return HookResult::Fail(what + ": the slot holds no piece");
  CellScript* target = grid->GetCellGridValue({cellX, cellY});
  if (target == nullptr) return HookResult::Fail(what + ": no board cell there");
  engine::Ref<engine::GameObject> pieceRef(piece);
  auto cell0 = [&]() -> engine::GameObject* {
    engine::GameObject* p = pieceRef.Get();
    if (p == nullptr) return nullptr;
    engine::Transform* t = p->transform().Find("0");
    return t ? &t->gameObject() : nullptr;
  };
  if (cell0() == nullptr) return HookResult::Fail(what + ": the piece has no cell 0");

  // Press on the piece's grab area.
  engine::Vec3 grabCentre = piece->transform().position();
  if (auto* grab = piece->GetComponent<engine::BoxCollider2D>()) grabCentre = grab->worldBounds().center;
  engine::Vec3 s = camera->WorldToScreenPoint(grabCentre);
  engine::Vec2 finger{s.x, s.y};
  host.SendInput(TouchEvent(engine::TouchPhase::Began, finger));
  host.RunFrames(1);

  // The piece rides above the finger (its lift) and may trail it: the finger heads for the point
  // that puts cell 0 on the board cell, and that point is corrected from where cell 0 really is
  // whenever the piece has come to rest.
  const auto& screen = host.world().GetSystem<engine::Screen>();
  const engine::Vec2 lo{0, 0};
  const engine::Vec2 hi{static_cast<float>(screen.width() - 1), static_cast<float>(screen.height() - 1)};
  auto cellScreen = [&](engine::GameObject& g) {
    engine::Vec3 p = camera->WorldToScreenPoint(g.transform().position());
    return engine::Vec2{p.x, p.y};
  };
  const engine::Vec2 to = cellScreen(target->gameObject());
  // The size of a board cell on the screen: the distance to a neighbouring cell.
  float cellPixels = 0;
  for (Vector2Int n : {Vector2Int{cellX - 1, cellY}, Vector2Int{cellX + 1, cellY}, Vector2Int{cellX, cellY - 1},
                       Vector2Int{cellX, cellY + 1}})
    if (CellScript* next = grid->GetCellGridValue(n); next != nullptr && cellPixels == 0)
      cellPixels = (cellScreen(next->gameObject()) - to).Length();
  std::optional<engine::Vec2> last;
  engine::Vec2 aim = finger;
  bool reached = false;
  for (int step = 0; step < kMaxDragSteps; ++step) {
    engine::GameObject* c0 = cell0();
    if (c0 == nullptr) break;
    const engine::Vec2 at = cellScreen(*c0);
    const bool resting = last && (at - *last).Length() < kRestPixels;
    if (!last || resting) {
      if ((to - at).Length() < kOnCellPixels) {
        reached = true;
        break;
      }
      const engine::Vec2 wanted{finger.x + to.x - at.x, finger.y + to.y - at.y};
      aim = engine::Vec2{std::clamp(wanted.x, lo.x, hi.x), std::clamp(wanted.y, lo.y, hi.y)};
      // A finger cannot leave the screen: at its edge, with cell 0 at rest well inside the cell,
      // the piece is over the cell as far as any player could bring it.
      if (resting && aim.x == finger.x && aim.y == finger.y && (wanted.x != aim.x || wanted.y != aim.y) &&
          (to - at).Length() < kEdgeCellFraction * cellPixels) {
        reached = true;
        break;
      }
    }
    last = at;
    engine::Vec2 d = aim - finger;
    const float len = d.Length();
    if (len > kMaxFingerStep) d = d * (kMaxFingerStep / len);
    if (len > 0) {
      finger = finger + d;
      host.SendInput(TouchEvent(engine::TouchPhase::Moved, finger));
    }
    host.RunFrames(1);
  }
  host.RunFrames(3);
  host.SendInput(TouchEvent(engine::TouchPhase::Ended, finger));
  // The lifted finger is seen for one frame; the controller lets go of the piece the frame after.
  host.RunFrames(1);
  for (int f = 0; f < 3; ++f) {
    auto* drag = Vantile::ShapeDragController::Instance();
    if (drag == nullptr || !drag->IsDragging()) break;
    host.RunFrames(1);
  }
  if (!reached) {
    std::string detail;
    if (last) detail = " (cell 0 rested " + std::to_string((to - *last).Length()) + " px away, finger at " + std::to_string(finger.x) + "," + std::to_string(finger.y) + ")";
    return HookResult::Fail(what + ": the piece did not follow the finger onto the cell" + detail);
  }
  return HookResult::Ok();
}

HookResult GameSceneHooks::DebugBoard(ScriptHost& host, int cellX, int cellY, int sprite, int state) {
  std::string error = SceneSetup::PutDebugBlock(host.world(), {cellX, cellY}, sprite, state);
  if (!error.empty()) return HookResult::Fail("debug board " + std::to_string(cellX) + " " + std::to_string(cellY) + ": " + error);
  return HookResult::Ok();
}

HookResult GameSceneHooks::DebugClear(ScriptHost& host) {
  GridManagerScript* grid = GridManagerScript::Instance();
  if (grid == nullptr) return HookResult::Fail("debug clear: no board");
  for (int y = 0; y < grid->GridHeight(); ++y)
    for (int x = 0; x < grid->GridWidth(); ++x)
      if (grid->GetCellGridValue({x, y}) != nullptr) SceneSetup::PutDebugBlock(host.world(), {x, y}, 0, 0);
  return HookResult::Ok();
}

HookResult GameSceneHooks::DebugTray(ScriptHost& host, int slot, const std::string& name, int turns) {
  const std::string what = "debug tray " + std::to_string(slot) + " " + name;
  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  auto* factory = Vantile::Shapes::ShapeFactory::Instance();
  if (tray == nullptr || factory == nullptr) return HookResult::Fail(what + ": no game running");
  if (slot < 0 || slot > 2) return HookResult::Fail(what + ": slot must be 0, 1 or 2");
  std::string shapeName = name;
  if (!name.empty() && name[0] == '#') {
    int index = -1;
    auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), index);
    if (name.size() < 2 || ec != std::errc() || end != name.data() + name.size())
      return HookResult::Fail(what + ": not an entry number");
    const auto& entries = factory->ShapesData();
    if (index < 0 || index >= static_cast<int>(entries.size()))
      return HookResult::Fail(what + ": the catalogue has " + std::to_string(entries.size()) + " entries");
    shapeName = entries[static_cast<size_t>(index)].shapeName;
  }
  if (!tray->CanCreateShapeNamed(shapeName)) return HookResult::Fail(what + ": no such shape in the catalogue");
  // The old piece leaves play at once: a destroyed object lives to the end of the next frame, and
  // its grab collider would take the next press meant for the new piece.
  if (engine::GameObject* old = tray->currentShapes[static_cast<size_t>(slot)].Get()) {
    old->SetActive(false);
    host.world().Destroy(old);
  }
  tray->currentShapes[static_cast<size_t>(slot)] = nullptr;
  tray->ResetFreePos(slot);
  engine::GameObject* piece = tray->GetShapeNamed(shapeName, false);
  if (piece == nullptr) return HookResult::Fail(what + ": the pool made no piece");
  SceneSetup::ColourAsDealt(*piece);
  tray->SetCurShape(piece, slot);
  if (turns > 0) {
    if (auto* s = piece->GetComponent<InputShapScript>()) s->RotateClockwise90DegreesInstantly(turns % 4);
    else if (auto* h = piece->GetComponent<HexaInputShapeScript>(); h != nullptr && turns % 2 == 1)
      h->RotateClockwise180DegreesInstantly();
    host.RunFrames(2);
  }
  tray->CheckShapeFits(slot);
  return HookResult::Ok();
}

bool GameSceneHooks::GameOnScreen() const {
  GridManagerScript* grid = GridManagerScript::Instance();
  return launched_ && Screen() == "game" && ShapeManagerScript::Instance() != nullptr && grid != nullptr &&
         grid->GridWidth() > 0;
}

}  // namespace driver
