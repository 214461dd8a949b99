#pragma once
// The seam to the game-services platform: the leaderboard, signing in, scores and achievements.
// No online platform is reachable here, so the local one stands in: showing the leaderboard opens
// the leaderboard panel, a finished game's score goes to the device's own best-score lists, and
// achievement progress is kept on the device (LocalLeaderboard).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/WorldState.h"

namespace Vantile {

class LeaderBoardManager : public engine::Component {
 public:
  static LeaderBoardManager* Instance() { return leaderboard().Get(); }
  // The leaderboard's identifier on the platform (a setting).
  static const std::string& LEADERBOARD_ID();
  static bool AlreadyInit() { return perWorld().alreadyInit; }

  // Opens the leaderboard panel (best scores and achievements).
  static void ShowLeaderboard();
  static void Authenticate();
  // Puts the game that just ended (score, level and today's date) on its board kind's list.
  static void ReportScoreToLeaderboard();
  static void ShowAchivementUI();
  static void ReportAchivementProgress(std::string_view achivementId, float progress);

  // Completion callbacks of the platform operations.
  static void ProcessAuthentication(bool success);
  static void ReportScore(bool success);
  static void ShowLeaderboard(bool success);

  // The clock a finished game is dated by, in seconds since the epoch: the device's own unless a
  // run that must repeat hands in its own (none: the device's).
  using Clock = std::function<int64_t()>;
  static void SetClock(Clock clock) { perWorld()._clock = std::move(clock); }
  // The calendar date of that clock's now, "YYYY-MM-DD": local on the device's clock, UTC on one
  // handed in.
  static std::string TodayDate();

 protected:
  void Awake() override;
  void Start() override;

 private:
  static engine::Ref<LeaderBoardManager>& leaderboard() { return Vantile::RegisteredInstance<LeaderBoardManager>(); }
  struct PerWorld {
    bool alreadyInit = false;
    Clock _clock;
  };
  static PerWorld& perWorld() { return Vantile::WorldState<PerWorld>(); }
};

}  // namespace Vantile
