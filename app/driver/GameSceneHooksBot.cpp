// The greedy bot of the game's script hooks: it plays the planner's moves with drags, turns pieces
// with the rotate buttons when nothing fits as it lies, and waits for the game between moves.
#include <optional>
#include <string>

#include "driver/GameSceneHooks.h"
#include "driver/Script.h"
#include "engine/GameObject.h"
#include "game/probe/BotPlanner.h"
#include "game/probe/GameProbe.h"

namespace driver {

using Vantile::Probe::BotPlanner;
using Vantile::Probe::GameProbe;

HookResult GameSceneHooks::TurnForBot(ScriptHost& host, int slot, int turns) {
  // The rotate buttons show only in rotation mode, which a player switches on with the toggle.
  if (!GameProbe::RotationMode()) {
    HookResult r = Tap(host, "rotation-toggle", std::nullopt);
    if (!r.ok()) return r;
    Settle(host, Script::kDefaultSettleSeconds);
  }
  for (int k = 0; k < turns; ++k) {
    HookResult r = Tap(host, "rotate", slot);
    if (!r.ok()) return r;
    Settle(host, Script::kDefaultSettleSeconds);
  }
  return HookResult::Ok();
}

HookResult GameSceneHooks::Bot(ScriptHost& host, int moves) {
  if (!GameOnScreen()) return HookResult::Fail("bot: no game on screen");
  for (int played = 0; played < moves; ++played) {
    const std::string what = "bot move " + std::to_string(played + 1) + ": ";
    // Settled, any automatic turn the game chose has been made.
    Settle(host, Script::kDefaultSettleSeconds);
    if (!GameOnScreen()) return HookResult::Ok();
    auto move = BotPlanner::Choose();
    if (!move) {
      // Nothing fits as it lies: turn the best piece that fits turned, as a player would.
      auto turned = BotPlanner::Choose(BotPlanner::Orientations::TurnedOnly);
      if (!turned) return HookResult::Ok();  // nothing fits in any orientation
      HookResult r = TurnForBot(host, turned->slot, turned->turns);
      if (!r.ok()) return HookResult::Fail(what + r.error);
      move = BotPlanner::Choose();
      if (!move)
        return HookResult::Fail(what + "the piece of slot " + std::to_string(turned->slot) + " was turned " +
                                std::to_string(turned->turns) + " times and still fits nowhere as it lies");
    }
    const size_t drops = DropCount();
    const engine::Ref<engine::GameObject> piece = GameProbe::TrayPiece(move->slot);
    const std::string name = piece ? piece.Get()->name() : std::string("?");
    HookResult r = Drag(host, move->slot, move->anchor.x, move->anchor.y);
    if (!r.ok()) return HookResult::Fail(what + r.error);
    // The bot only plays placements that fit, so a piece that went back to the tray is a fault.
    if (DropCount() == drops)
      return HookResult::Fail(what + name + " from slot " + std::to_string(move->slot) + " did not land on (" +
                              std::to_string(move->anchor.x) + ", " + std::to_string(move->anchor.y) + ")");
  }
  Settle(host, Script::kDefaultSettleSeconds);
  return HookResult::Ok();
}

}  // namespace driver
