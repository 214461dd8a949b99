/*
 * Keeps each board kind's scores as one JSON array under its own preference key, and each
 * achievement's progress as a float under a prefixed key. AddScore starts from what BestScores
 * returns, so it inserts into a list already checked, sorted and cut to size, then writes the
 * whole list back. Nothing is cached between calls.
 */
#include "game/services/LocalLeaderboard.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"
#include "game/base/Logging.h"

namespace Vantile {
namespace {

using engine::PlayerPrefs;

std::string_view KeyOf(bool hex) { return hex ? LocalLeaderboard::KeyHex : LocalLeaderboard::KeyBlocks; }

std::string ProgressKey(std::string_view id) { return std::string(LocalLeaderboard::KeyProgressPrefix) + std::string(id); }

// Fills `out` only when every field is present and of the right type.
bool ReadEntry(const nlohmann::json& item, LocalLeaderboard::Entry& out) {
  if (!item.is_object()) return false;
  auto score = item.find("score");
  auto level = item.find("level");
  auto date = item.find("date");
  if (score == item.end() || level == item.end() || date == item.end()) return false;
  if (!score->is_number_integer() || !level->is_number_integer() || !date->is_string()) return false;
  const long long s = score->get<long long>();
  const long long l = level->get<long long>();
  // Checked while still 64 bits wide, because the casts below would change a number too large for
  // an int.
  if (s < 0 || s > INT32_MAX || l < 0 || l > INT32_MAX) return false;
  out = {static_cast<int>(s), static_cast<int>(l), date->get<std::string>()};
  return true;
}

}  // namespace

std::vector<LocalLeaderboard::Entry> LocalLeaderboard::BestScores(bool hex) {
  std::vector<Entry> entries;
  const std::string_view key = KeyOf(hex);
  if (!PlayerPrefs::HasKey(key)) return entries;
  // With exceptions turned off, broken text gives a discarded value, which is tested next.
  const nlohmann::json doc = nlohmann::json::parse(PlayerPrefs::GetString(key), nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    Logging::LogWarning("Leaderboard: the stored list under \"" + std::string(key) + "\" is unreadable; showing none");
    return entries;
  }
  for (const auto& item : doc) {
    Entry entry;
    if (ReadEntry(item, entry))
      entries.push_back(std::move(entry));
    else
      Logging::LogWarning("Leaderboard: an unreadable entry under \"" + std::string(key) + "\" is left out");
  }
  // Stable, so equal scores keep their stored order, which AddScore writes earlier game first.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
  if (entries.size() > MaxEntries) entries.resize(MaxEntries);
  return entries;
}

bool LocalLeaderboard::AddScore(bool hex, const Entry& entry) {
  if (entry.score <= 0) return false;
  std::vector<Entry> entries = BestScores(hex);
  // After every equal score already there, so the earlier game keeps its place.
  auto at = std::upper_bound(entries.begin(), entries.end(), entry.score,
                             [](int score, const Entry& e) { return score > e.score; });
  // With 90, 70, 70, 50 stored, a new 70 goes to index 3. In a full list, a score equal to the
  // last lands at index 10 and is refused.
  if (static_cast<size_t>(at - entries.begin()) >= MaxEntries) return false;
  entries.insert(at, entry);
  if (entries.size() > MaxEntries) entries.resize(MaxEntries);
  nlohmann::json list = nlohmann::json::array();
  for (const Entry& e : entries) list.push_back({{"score", e.score}, {"level", e.level}, {"date", e.date}});
  // The replace handler keeps invalid UTF-8 in a date from making dump throw.
  PlayerPrefs::SetString(KeyOf(hex), list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  PlayerPrefs::Save();
  return true;
}

float LocalLeaderboard::AchievementProgress(std::string_view achivementId) {
  return std::clamp(PlayerPrefs::GetFloat(ProgressKey(achivementId), 0.0f), 0.0f, 100.0f);
}

void LocalLeaderboard::ReportAchievementProgress(std::string_view achivementId, float progress) {
  // NaN would pass through the clamp and fail the comparison below, and so be stored.
  if (std::isnan(progress)) return;
  const float clamped = std::clamp(progress, 0.0f, 100.0f);
  if (clamped <= AchievementProgress(achivementId)) return;  // progress never goes back
  PlayerPrefs::SetFloat(ProgressKey(achivementId), clamped);
  // Reached once per achievement while its stored value stays at 100, since later reports return
  // above.
  if (clamped >= 100.0f) Logging::Log("[LEADERBOARD] Achievement " + std::string(achivementId) + " unlocked");
}

}  // namespace Vantile
