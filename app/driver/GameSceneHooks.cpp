#include "driver/GameSceneHooks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "driver/AudioState.h"
#include "driver/LanguageChoice.h"
#include "driver/ScreenPoints.h"
#include "driver/ServicesState.h"
#include "engine/Log.h"
#include "engine/Renderer2D.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "game/probe/GameProbe.h"

namespace driver {
namespace {

using json = nlohmann::ordered_json;
using Vantile::Vector2Int;
namespace Probe = Vantile::Probe;
using Probe::GameProbe;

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

json TrayEntry(const std::optional<Probe::PieceState>& piece) {
  if (!piece) return nullptr;
  json entry;
  entry["name"] = piece->name;
  json list = json::array();
  for (const Vector2Int& c : piece->cells) list.push_back({c.x, c.y});
  entry["cells"] = list;
  entry["fit"] = piece->fit;
  entry["rotatable"] = piece->rotatable;
  entry["visible"] = piece->visible;
  return entry;
}

json BoardState() {
  auto cells = Probe::GameProbe::Board();
  if (!cells) return nullptr;
  json list = json::array();
  for (const Probe::CellState& c : *cells) list.push_back({c.x, c.y, c.value, c.sprite, c.state});
  json board;
  board["cells"] = list;
  return board;
}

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
  GameProbe::WaitForSaveWorkers();
  GameProbe::SetSaveWorkersFinishBeforeReturn(false);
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
  state.Set("screen", [this] { return json(launched_ ? GameProbe::Screen() : std::string("launching")); });
  state.Set("mode", [] { return json(GameProbe::HexMode() ? "hex" : "blocks"); });
  state.Set("board", [] { return BoardState(); });
  state.Set("tray", [] {
    json tray = json::array();
    for (const auto& piece : GameProbe::Tray()) tray.push_back(TrayEntry(piece));
    return tray;
  });
  state.Set("score", [] { return json(GameProbe::Score()); });
  state.Set("shownScore", [] {
    auto shown = GameProbe::ShownScore();
    return shown ? json(*shown) : json(nullptr);
  });
  state.Set("highScore", [] { return json(GameProbe::HighScore()); });
  state.Set("level", [] { return json(GameProbe::Level()); });
  state.Set("levelProgress", [] { return json(GameProbe::LevelProgress()); });
  state.Set("revives", [] { return json(GameProbe::Revives()); });
  state.Set("rotationMode", [] { return json(GameProbe::RotationMode()); });
  state.Set("inputLocked", [] { return json(GameProbe::InputLocked()); });
  state.Set("playingGame", [] { return json(GameProbe::PlayingGame()); });
  state.Set("panels", [] {
    const Probe::PanelsState shown = GameProbe::Panels();
    json p;
    p["main"] = shown.main;
    p["loading"] = shown.loading;
    p["pause"] = shown.pause;
    p["noMoreMoves"] = shown.noMoreMoves;
    p["score"] = shown.score;
    p["rateUs"] = shown.rateUs;
    p["skins"] = shown.skins;
    p["leaderboard"] = shown.leaderboard;
    return p;
  });
  state.Set("dialogs", [] {
    json dialogs = json::array();
    for (const Probe::DialogState& dialog : GameProbe::Dialogs()) {
      json d;
      d["kind"] = dialog.timer ? "timer" : "confirm";
      d["message"] = dialog.message;
      dialogs.push_back(d);
    }
    return dialogs;
  });
  state.Set("banner", [] {
    auto banner = GameProbe::MessageBanner();
    if (!banner) return json(nullptr);
    json b;
    b["title"] = banner->title;
    b["message"] = banner->message;
    return b;
  });
  state.Set("points", [] {
    engine::World* world = engine::World::Current();
    return world != nullptr ? ScreenPoints(*world) : json(nullptr);
  });
  state.Set("noMovesBanner", [] { return json(GameProbe::NoMovesBannerShowing()); });
  state.Set("popups", [] {
    json popups = json::array();
    if (engine::World* world = engine::World::Current())
      for (const std::string& text : GameProbe::Popups(*world)) popups.push_back(text);
    return popups;
  });
  state.Set("tutorial", [] {
    const Probe::TutorialState tutorial = GameProbe::Tutorial();
    json t;
    t["playing"] = tutorial.playing;
    t["entry"] = tutorial.entry;
    t["step"] = tutorial.step;
    return t;
  });
  state.Set("theme", [] {
    const Probe::ThemeState theme = GameProbe::Theme();
    json t;
    t["skin"] = theme.skin;
    t["light"] = theme.light;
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
  state.Set("language", [] { return json(GameProbe::Language()); });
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
  if (waitForWorkers_) GameProbe::WaitForSaveWorkers();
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
  GameProbe::SetSaveWorkersFinishBeforeReturn(waitForWorkers_);
  ChooseLanguage(host.options());
  GameProbe::LoadGame(host.world());
  launched_ = true;
  return HookResult::Ok();
}

bool GameSceneHooks::IsIdle(engine::World& world) { return GameProbe::IsIdle(world); }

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
  if (!launched_ || !GameProbe::FindPressPoint(host.world(), control, point))
    return HookResult::Fail("tap " + control + ": no visible control of that name");
  host.SendInput(TouchEvent(engine::TouchPhase::Began, point));
  host.RunFrames(1);
  host.SendInput(TouchEvent(engine::TouchPhase::Ended, point));
  host.RunFrames(1);
  return HookResult::Ok();
}

HookResult GameSceneHooks::Drag(ScriptHost& host, int slot, int cellX, int cellY) {
  const std::string what = "drag " + std::to_string(slot) + " " + std::to_string(cellX) + " " + std::to_string(cellY);
  engine::World& world = host.world();
  if (!GameProbe::CanDrag(world)) return HookResult::Fail(what + ": no game running");
  if (slot < 0 || slot > 2) return HookResult::Fail(what + ": slot must be 0, 1 or 2");
  engine::Ref<engine::GameObject> pieceRef = GameProbe::TrayPiece(slot);
  if (!pieceRef) return HookResult::Fail(what + ": the slot holds no piece");
  const std::optional<engine::Vec2> target = GameProbe::CellPoint(world, {cellX, cellY});
  if (!target) return HookResult::Fail(what + ": no board cell there");
  auto cell0 = [&]() -> std::optional<engine::Vec2> {
    engine::GameObject* p = pieceRef.Get();
    return p != nullptr ? GameProbe::FirstCellPoint(world, *p) : std::nullopt;
  };
  if (!cell0()) return HookResult::Fail(what + ": the piece has no cell 0");

  // Press on the piece's grab area.
  engine::Vec2 finger = *GameProbe::GrabPoint(world, *pieceRef.Get());
  host.SendInput(TouchEvent(engine::TouchPhase::Began, finger));
  host.RunFrames(1);

  // The piece rides above the finger (its lift) and may trail it: the finger heads for the point
  // that puts cell 0 on the board cell, and that point is corrected from where cell 0 really is
  // whenever the piece has come to rest.
  const auto& screen = world.GetSystem<engine::Screen>();
  const engine::Vec2 lo{0, 0};
  const engine::Vec2 hi{static_cast<float>(screen.width() - 1), static_cast<float>(screen.height() - 1)};
  const engine::Vec2 to = *target;
  // The size of a board cell on the screen: the distance to a neighbouring cell.
  float cellPixels = 0;
  for (Vector2Int n : {Vector2Int{cellX - 1, cellY}, Vector2Int{cellX + 1, cellY}, Vector2Int{cellX, cellY - 1},
                       Vector2Int{cellX, cellY + 1}})
    if (auto next = GameProbe::CellPoint(world, n); next && cellPixels == 0) cellPixels = (*next - to).Length();
  std::optional<engine::Vec2> last;
  engine::Vec2 aim = finger;
  bool reached = false;
  for (int step = 0; step < kMaxDragSteps; ++step) {
    const std::optional<engine::Vec2> c0 = cell0();
    if (!c0) break;
    const engine::Vec2 at = *c0;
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
    if (!GameProbe::Dragging()) break;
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
  std::string error = GameProbe::DebugBoard(host.world(), {cellX, cellY}, sprite, state);
  if (!error.empty()) return HookResult::Fail("debug board " + std::to_string(cellX) + " " + std::to_string(cellY) + ": " + error);
  return HookResult::Ok();
}

HookResult GameSceneHooks::DebugClear(ScriptHost& host) {
  std::string error = GameProbe::DebugClear(host.world());
  if (!error.empty()) return HookResult::Fail("debug clear: " + error);
  return HookResult::Ok();
}

HookResult GameSceneHooks::DebugTray(ScriptHost& host, int slot, const std::string& name, int turns) {
  std::string error = GameProbe::DebugTray(host.world(), slot, name);
  if (!error.empty()) return HookResult::Fail("debug tray " + std::to_string(slot) + " " + name + ": " + error);
  if (turns > 0) {
    GameProbe::TurnTrayPiece(slot, turns);
    host.RunFrames(2);
  }
  GameProbe::CheckTrayPieceFits(slot);
  return HookResult::Ok();
}

bool GameSceneHooks::GameOnScreen() const { return launched_ && GameProbe::GameOnScreen(); }

}  // namespace driver
