/*
 * Reads the leaderboard id and the achievement list from a JSON text asset and hands them out by
 * reference. Both getters go through one function-local static, so the asset is loaded and parsed
 * on the first call to either, and the result stays for the rest of the run. Parse does the
 * checking and also works alone on text the caller supplies.
 */
#include "game/services/GameServicesConfig.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Resources.h"
#include "game/base/Logging.h"

namespace Vantile {
namespace {

constexpr const char* kPath = "Config/GameServices";

struct Loaded {
  std::string leaderboardId;
  std::vector<Achivements> achievements;
};

const Loaded& Settings() {
  static const Loaded loaded = [] {
    Loaded out;
    std::optional<std::string> text = engine::Resources::LoadText(kPath);
    if (!text)
      Logging::LogWarning(std::string("Game services: ") + kPath + " is missing; no leaderboard or achievement ids");
    else if (!GameServicesConfig::Parse(*text, out.leaderboardId, out.achievements))
      Logging::LogWarning(std::string("Game services: ") + kPath + " is not a JSON object; no leaderboard or achievement ids");
    return out;
  }();
  return loaded;
}

}  // namespace

const std::string& GameServicesConfig::LeaderboardId() { return Settings().leaderboardId; }

const std::vector<Achivements>& GameServicesConfig::AchievementList() { return Settings().achievements; }

bool GameServicesConfig::Parse(const std::string& text, std::string& leaderboardId, std::vector<Achivements>& achievements) {
  leaderboardId.clear();
  achievements.clear();
  // With exceptions turned off, malformed text comes back as a discarded value instead of
  // throwing, so it ends in the same false as a document that is not an object.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  if (auto it = doc.find("leaderboardId"); it != doc.end() && it->is_string()) leaderboardId = it->get<std::string>();
  auto list = doc.find("achievements");
  // A missing list still counts as success: the leaderboard id stands and the achievements stay
  // empty.
  if (list == doc.end() || !list->is_array()) return true;
  for (const auto& entry : *list) {
    auto id = entry.is_object() ? entry.find("id") : entry.end();
    auto points = entry.is_object() ? entry.find("unlockPoints") : entry.end();
    // The end checks come first because the later tests dereference both iterators. The score is
    // read as long long so that 3000000000 is rejected as too large instead of being changed by
    // the cast to int below; 0, -5 and 12.5 are rejected too.
    if (id == entry.end() || points == entry.end() || !id->is_string() || id->get<std::string>().empty() ||
        !points->is_number_integer() || points->get<long long>() <= 0 || points->get<long long>() > INT32_MAX) {
      Logging::LogWarning("Game services: an achievement without a text id and a positive whole score is left out: " +
                          entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
      continue;
    }
    achievements.push_back({id->get<std::string>(), static_cast<int>(points->get<long long>())});
  }
  return true;
}

}  // namespace Vantile
