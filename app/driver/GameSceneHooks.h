#pragma once
// The game's side of the driver script: launches the game's scene, presses its named controls and
// drags its pieces with touches through the engine's input, sets up boards and trays through the
// board's and tray's own operations, plays the greedy bot, and reports the game's state.
#include <mutex>
#include <string>
#include <vector>

#include "driver/GameHooks.h"
#include "driver/RunRecord.h"

namespace driver {

class GameSceneHooks : public GameHooks {
 public:
  GameSceneHooks();
  ~GameSceneHooks() override;
  GameSceneHooks(const GameSceneHooks&) = delete;
  GameSceneHooks& operator=(const GameSceneHooks&) = delete;

  void RegisterState(StateDump& state) override;
  void BeforeFrame(engine::World& world) override;
  void StopKeepingHistory() override;
  HookResult Launch(ScriptHost& host) override;
  HookResult Settle(ScriptHost& host, double maxSeconds) override;
  HookResult Tap(ScriptHost& host, const std::string& name, std::optional<int> number) override;
  HookResult Drag(ScriptHost& host, int slot, int cellX, int cellY) override;
  HookResult DebugBoard(ScriptHost& host, int cellX, int cellY, int sprite, int state) override;
  HookResult DebugClear(ScriptHost& host) override;
  HookResult DebugTray(ScriptHost& host, int slot, const std::string& name, int turns) override;
  HookResult Bot(ScriptHost& host, int moves) override;

  // Whether the game is idle now, asked of the game's own state: nothing sliding, turning,
  // clearing, fading, loading or queued, no move check pending, and input unlocked or the game
  // over. Nothing will change without input.
  static bool IsIdle(engine::World& world);

 private:
  // A game is on screen: the gameplay screen with its board and tray.
  bool GameOnScreen() const;
  // The bot turns the piece of `slot` by `turns` clockwise steps with the rotate button, switching
  // rotation mode on first when it is off.
  HookResult TurnForBot(ScriptHost& host, int slot, int turns);
  std::vector<std::string> Events() const;
  // Pieces placed since launch (their analytics events).
  size_t DropCount() const;

  int logListener_ = 0;
  mutable std::mutex eventsMutex_;
  RunRecord events_;
  size_t drops_ = 0;  // the pieces placed among events_
  bool keepHistory_ = true;  // guarded by eventsMutex_
  std::vector<std::string> errors_;
  bool launched_ = false;
  bool waitForWorkers_ = true;
};

}  // namespace driver
