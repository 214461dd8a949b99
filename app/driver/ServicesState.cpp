#include "driver/ServicesState.h"

#include <cstdint>
#include <functional>

#include "engine/World.h"
#include "game/services/AchivementManagerScript.h"
#include "game/services/AnalyticsFile.h"
#include "game/services/LeaderBoardManager.h"
#include "game/services/LocalLeaderboard.h"
#include "game/services/LocalNotificationService.h"
#include "game/ui/LeaderboardPanel.h"

namespace driver {

using json = nlohmann::ordered_json;

namespace {

constexpr int64_t kRepeatableClockStart = 1767225600;  // 2026-01-01 00:00:00 UTC

}  // namespace

void LaunchServices(const DriverOptions& options, bool repeatable) {
  // The data folder is set by now; the schedule is read from it afresh.
  Vantile::LocalNotificationService::Reload();
  Vantile::LocalNotificationService::SetOpenedByNotification(options.openedByNotification);
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A browser build without threads cannot start the writer: every line is written at once.
  Vantile::AnalyticsFile::SetSynchronous(true);
#else
  Vantile::AnalyticsFile::SetSynchronous(repeatable);
#endif
  // A repeatable run's device clock starts at a fixed moment and moves with game time, so the
  // reminders' fire times and the leaderboard's dates in a dump do not depend on when the run
  // happened.
  std::function<int64_t()> clock;
  if (repeatable)
    clock = [] {
      const engine::World* world = engine::World::Current();
      return kRepeatableClockStart + (world != nullptr ? static_cast<int64_t>(world->time().time) : 0);
    };
  Vantile::LocalNotificationService::SetClock(clock);
  Vantile::LeaderBoardManager::SetClock(clock);
}

void RegisterServicesState(StateDump& state) {
  state.Set("notifications", [] {
    json list = json::array();
    for (const auto& n : Vantile::LocalNotificationService::Scheduled())
      list.push_back({{"id", n.id}, {"channel", n.channel}, {"fireTime", n.fireTime}, {"text", n.text},
                      {"repeatSeconds", n.repeatSeconds}});
    return list;
  });
  state.Set("leaderboard", [] {
    json boards;
    const char* names[] = {"blocks", "hex"};
    for (int mode = 0; mode < 2; ++mode) {
      json list = json::array();
      for (const auto& e : Vantile::LocalLeaderboard::BestScores(mode == 1))
        list.push_back({{"score", e.score}, {"level", e.level}, {"date", e.date}});
      boards[names[mode]] = list;
    }
    return boards;
  });
  // An extra key: each achievement of the scene with its progress as the leaderboard panel shows it.
  state.Set("achievements", [] {
    json list = json::array();
    if (const AchivementManagerScript* manager = AchivementManagerScript::Instance())
      for (const auto& a : manager->myAchivements)
        list.push_back({{"id", a.achivementId},
                        {"unlockPoints", a.unlockPoints},
                        {"progress", Vantile::UI::LeaderboardPanel::AchievementPercent(a.achivementId, a.unlockPoints)}});
    return list;
  });
}

}  // namespace driver
