#include "game/persistence/LevelStateProps.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "game/base/Logging.h"

namespace Vantile {

namespace {

using nlohmann::ordered_json;

void LogWrongType(std::string_view key) {
  Logging::LogWarning(std::string("[SAVE] Saved game key \"") + std::string(key) +
                      "\" has the wrong type; keeping its default");
}

// Reads one integer key when it is there and really an integer, brought into `lowest`..`highest`
// (the values a game can go on from) with one warning. One beyond an int (a score of
// 18446744073709551615 is read as unsigned) is held at the bound instead of wrapping around.
void ReadInt(const ordered_json& object, const char* key, int& out, int lowest, int highest) {
  auto it = object.find(key);
  if (it == object.end()) return;
  if (!it->is_number_integer()) {
    LogWrongType(key);
    return;
  }
  long long wide = 0;
  if (it->is_number_unsigned()) {
    // Anything above `highest` stands for itself only as "above": the clamp below holds it there.
    const auto value = it->get<unsigned long long>();
    wide = value > static_cast<unsigned long long>(highest) ? static_cast<long long>(highest) + 1
                                                             : static_cast<long long>(value);
  } else {
    wide = it->get<long long>();
  }
  const long long kept = std::clamp<long long>(wide, lowest, highest);
  out = static_cast<int>(kept);
  if (kept != wide)
    Logging::LogWarning(std::string("[SAVE] Saved game key \"") + key + "\" = " + it->dump() +
                        " is out of range; using " + std::to_string(kept));
}

constexpr std::array<const char*, 6> kKeys{"gameInProgress", "score",         "levelScoreProgress",
                                           "levelNumber",    "currentShapes", "fittingGridPos"};

// One line for keys this game never writes, one for an object with none of its keys.
void ReportKeys(const ordered_json& object) {
  std::string unknown;
  size_t known = 0;
  for (const auto& item : object.items()) {
    if (std::find_if(kKeys.begin(), kKeys.end(), [&](const char* k) { return item.key() == k; }) != kKeys.end()) {
      ++known;
      continue;
    }
    if (unknown.size() < 200) unknown += (unknown.empty() ? "\"" : ", \"") + item.key() + "\"";
  }
  if (!unknown.empty()) Logging::LogWarning("[SAVE] Saved game keys " + unknown + " are unknown; they are ignored");
  if (known == 0) Logging::LogWarning("[SAVE] The saved game has none of the keys of a game; a new game starts");
}

}  // namespace

std::string LevelStateProps::ToJson() const {
  // ordered_json keeps keys in insertion order, where the plain json type would sort them.
  ordered_json j;
  j["gameInProgress"] = gameInProgress;
  j["score"] = score;
  j["levelScoreProgress"] = levelScoreProgress;
  j["levelNumber"] = levelNumber;
  j["currentShapes"] = ordered_json::array({currentShapes[0], currentShapes[1], currentShapes[2]});
  if (fittingGridPos.has_value())
    j["fittingGridPos"] = *fittingGridPos;
  else
    j["fittingGridPos"] = nullptr;
  // Names come from our own catalogue, but a damaged name must not stop a save.
  return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::optional<LevelStateProps> LevelStateProps::FromJson(std::string_view text, bool savedGame) {
  const ordered_json j = ordered_json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;

  if (savedGame) ReportKeys(j);
  LevelStateProps props;
  if (auto it = j.find("gameInProgress"); it != j.end()) {
    if (it->is_boolean())
      props.gameInProgress = it->get<bool>();
    else
      LogWrongType("gameInProgress");
  }
  ReadInt(j, "score", props.score, 0, kMaxScore);
  ReadInt(j, "levelScoreProgress", props.levelScoreProgress, 0, kMaxScore);
  // Level 0 is a file from before levels (its level follows from the score); above the last
  // level is held by the level manager.
  ReadInt(j, "levelNumber", props.levelNumber, 0, std::numeric_limits<int>::max());
  if (auto it = j.find("currentShapes"); it != j.end()) {
    if (it->is_array()) {
      // Extra entries are ignored; missing or non-text entries stay empty slots.
      for (size_t i = 0; i < props.currentShapes.size() && i < it->size(); ++i) {
        const auto& entry = (*it)[i];
        if (entry.is_string())
          props.currentShapes[i] = entry.get<std::string>();
        else if (!entry.is_null())
          LogWrongType("currentShapes");
      }
    } else if (!it->is_null()) {
      LogWrongType("currentShapes");
    }
  }
  if (auto it = j.find("fittingGridPos"); it != j.end()) {
    if (it->is_string())
      props.fittingGridPos = it->get<std::string>();
    else if (!it->is_null())
      LogWrongType("fittingGridPos");
  }
  return props;
}

}  // namespace Vantile
