/*
 * Puts the current score, level and date into the device's own lists, one for hex boards and one
 * for block boards, and opens the panel that shows them. Signing in contacts no service: it
 * reports success at once, which is only logged. Achievement progress goes straight to
 * LocalLeaderboard, and asking for the achievement screen opens the same leaderboard panel. Score
 * and level are read at the moment of the report, so it has to be made before they are reset for
 * another game.
 */
#include "game/base/BoardMode.h"
#include "game/services/LeaderBoardManager.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "game/base/GameData.h"
#include "game/base/Logging.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/services/GameServicesConfig.h"
#include "game/services/LocalLeaderboard.h"
#include "game/ui/LeaderboardPanel.h"

namespace Vantile {
namespace {

void LogOutcome(bool success) { Logging::Log(success ? "Authentication successful" : "Failed to authenticate"); }

}  // namespace

const std::string& LeaderBoardManager::LEADERBOARD_ID() { return GameServicesConfig::LeaderboardId(); }

void LeaderBoardManager::Awake() { leaderboard = this; }

void LeaderBoardManager::Start() {
  if (!alreadyInit) alreadyInit = true;
}

void LeaderBoardManager::ShowLeaderboard() {
  UI::LeaderboardPanel* panel = UI::LeaderboardPanel::Instance();
  if (panel == nullptr) {
    Logging::LogWarning("[LEADERBOARD] No leaderboard panel in the scene");
    return;
  }
  panel->Show();
}

// The device's own lists need no account.
void LeaderBoardManager::Authenticate() { ProcessAuthentication(true); }

void LeaderBoardManager::ReportScoreToLeaderboard() {
  const ScoreManagerScript* scores = ScoreManagerScript::Instance();
  const LevelManager* levels = LevelManager::Instance();
  LocalLeaderboard::Entry entry;
  // A missing score or level manager does not stop the report; its value is entered as 0.
  entry.score = scores != nullptr ? scores->Score() : 0;
  entry.level = levels != nullptr ? levels->CurrentLevel() : 0;
  entry.date = TodayDate();
  const bool hex = BoardMode::IsHexGrid();
  // AddScore returning true is what marks an entry as among the best, so other scores leave no log
  // line here.
  if (LocalLeaderboard::AddScore(hex, entry))
    Logging::Log("[LEADERBOARD] " + std::string(hex ? "hex" : "blocks") + " score " + std::to_string(entry.score) +
                 " at level " + std::to_string(entry.level) + " is among the best");
}

std::string LeaderBoardManager::TodayDate() {
  // A handed-in clock stands for a device of no particular time zone (a run that must repeat on
  // any machine): its date is the UTC one. The device's own clock gives the local date.
  std::tm local{};
  if (_clock) {
    const auto now = static_cast<std::time_t>(_clock());
    gmtime_r(&now, &local);
  } else {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    localtime_r(&now, &local);
  }
  // Three ints of up to 11 characters, two dashes and the terminator need at most 36 bytes, so the
  // text always fits.
  char text[48];
  // tm_year counts from 1900 and tm_mon from 0: the values 124, 2 and 5 give "2024-03-05".
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return text;
}

void LeaderBoardManager::ShowAchivementUI() { ShowLeaderboard(); }

void LeaderBoardManager::ReportAchivementProgress(std::string_view achivementId, float progress) {
  LocalLeaderboard::ReportAchievementProgress(achivementId, progress);
}

void LeaderBoardManager::ProcessAuthentication(bool success) { LogOutcome(success); }
void LeaderBoardManager::ReportScore(bool success) { LogOutcome(success); }
// Unlike the overload without an argument, this one opens no panel; it only logs the outcome it is
// given.
void LeaderBoardManager::ShowLeaderboard(bool success) { LogOutcome(success); }

}  // namespace Vantile
