#pragma once
// The game's side of the driver script: the commands that need the game itself.
//
// The driver parses every command; those below are handed to these hooks. The base class fails
// every game command with a clear message, which makes the script exit 1. The game provides a subclass
// through MakeGameHooks() (GameHooksFactory.cpp).
#include <memory>
#include <optional>
#include <string>

#include "driver/ScriptHost.h"

namespace driver {

// An empty message means the command did what it should; otherwise the script stops with exit 1.
struct HookResult {
  std::string error;
  bool ok() const { return error.empty(); }
  static HookResult Ok() { return {}; }
  static HookResult Fail(std::string message) { return {std::move(message)}; }
};

class GameHooks {
 public:
  virtual ~GameHooks() = default;

  // Adds the game's keys to the state dump (called once, before the script runs).
  virtual void RegisterState(StateDump& /*state*/) {}
  // Called before every frame; the game waits here for its saved-game worker so runs repeat.
  virtual void BeforeFrame(engine::World& /*world*/) {}
  // A game played without a script: the history kept for dumps (events, errors) is never read, so
  // none is kept, and a long session's memory does not grow with it.
  virtual void StopKeepingHistory() {}
  // `launch`: starts the application as a phone would. Runs no frame itself.
  virtual HookResult Launch(ScriptHost& host);

  virtual HookResult Settle(ScriptHost& host, double maxSeconds);
  virtual HookResult Tap(ScriptHost& host, const std::string& name, std::optional<int> number);
  virtual HookResult Drag(ScriptHost& host, int slot, int cellX, int cellY);
  virtual HookResult DebugBoard(ScriptHost& host, int cellX, int cellY, int sprite, int state);
  virtual HookResult DebugClear(ScriptHost& host);
  virtual HookResult DebugTray(ScriptHost& host, int slot, const std::string& name, int turns);
  virtual HookResult Bot(ScriptHost& host, int moves);

 protected:
  static HookResult NeedsGame(const std::string& command);
};

// The hooks this build runs with.
std::unique_ptr<GameHooks> MakeGameHooks();

}  // namespace driver
