#include "driver/GameHooks.h"


namespace driver {

HookResult GameHooks::NeedsGame(const std::string& command) {
  return HookResult::Fail(command + ": needs the game, which this build does not have yet");
}

HookResult GameHooks::Launch(ScriptHost& /*host*/) { return NeedsGame("launch"); }

HookResult GameHooks::Settle(ScriptHost& /*host*/, double /*maxSeconds*/) { return NeedsGame("settle"); }
HookResult GameHooks::Tap(ScriptHost& /*host*/, const std::string& name, std::optional<int> /*number*/) {
  return NeedsGame("tap " + name);
}
HookResult GameHooks::Drag(ScriptHost& /*host*/, int /*slot*/, int /*cellX*/, int /*cellY*/) { return NeedsGame("drag"); }
HookResult GameHooks::DebugBoard(ScriptHost& /*host*/, int /*cellX*/, int /*cellY*/, int /*sprite*/, int /*state*/) {
  return NeedsGame("debug board");
}
HookResult GameHooks::DebugClear(ScriptHost& /*host*/) { return NeedsGame("debug clear"); }
HookResult GameHooks::DebugTray(ScriptHost& /*host*/, int /*slot*/, const std::string& /*name*/, int /*turns*/) {
  return NeedsGame("debug tray");
}
HookResult GameHooks::Bot(ScriptHost& /*host*/, int /*moves*/) { return NeedsGame("bot"); }

}  // namespace driver
