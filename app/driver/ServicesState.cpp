/*
 * Hands the launch options to the game's probe and registers three state keys. Their providers
 * query the probe when called, so nothing is cached here.
 */
#include "driver/ServicesState.h"

#include "game/probe/GameProbe.h"

namespace driver {

using json = nlohmann::ordered_json;
using Vantile::Probe::GameProbe;

void LaunchServices(const DriverOptions& options, bool repeatable) {
  GameProbe::StartServices(options.openedByNotification, repeatable);
}

void RegisterServicesState(StateDump& state) {
  state.Set("notifications", [] {
    // Starts as an explicit array because a default json value is null: with no reminders the key
    // reads [] rather than null.
    json list = json::array();
    for (const auto& n : GameProbe::Notifications())
      list.push_back({{"id", n.id}, {"channel", n.channel}, {"fireTime", n.fireTime}, {"text", n.text},
                      {"repeatSeconds", n.repeatSeconds}});
    return list;
  });
  state.Set("leaderboard", [] {
    // Null until the first boards[...] assignment turns it into an object, which keeps insertion
    // order.
    json boards;
    const char* names[] = {"blocks", "hex"};
    // The index picks both name and board: 0 is "blocks" with BestScores(false), 1 is "hex" with
    // BestScores(true).
    for (int mode = 0; mode < 2; ++mode) {
      json list = json::array();
      for (const auto& e : GameProbe::BestScores(mode == 1))
        list.push_back({{"score", e.score}, {"level", e.level}, {"date", e.date}});
      boards[names[mode]] = list;
    }
    return boards;
  });
  // An extra key: each achievement of the scene with its progress as the leaderboard panel shows it.
  state.Set("achievements", [] {
    json list = json::array();
    for (const auto& a : GameProbe::Achievements())
      list.push_back({{"id", a.id}, {"unlockPoints", a.unlockPoints}, {"progress", a.progress}});
    return list;
  });
}

}  // namespace driver
