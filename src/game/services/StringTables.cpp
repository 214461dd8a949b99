/*
 * Finds localized texts by table and key, reading the JSON files on demand. Find and FindExact
 * lock the one mutex and go through Table, which returns a kept table or has ReadTable load it.
 * Table does not lock, so its callers must already hold the mutex. The set of reported keys is
 * shared by both lookups, so a key that one has logged is not logged again by the other until
 * Reset.
 */
#include "game/services/StringTables.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "game/base/Logging.h"

namespace Vantile::Localization {
namespace {

// Not recursive: a method that holds it must not call another that locks it, such as Find from
// within FindExact.
std::mutex& TablesMutex() {
  static std::mutex mutex;
  return mutex;
}

// Tables read so far, by "table.language"; a table that could not be read is kept empty so it is
// reported once.
std::map<std::string, std::map<std::string, std::string>>& Cache() {
  static std::map<std::string, std::map<std::string, std::string>> tables;
  return tables;
}

// Keys already reported as missing, by "table.language/key", so a text asked for every frame
// logs once.
std::set<std::string>& Reported() {
  static std::set<std::string> keys;
  return keys;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // The parameter is unsigned char because std::tolower is undefined for negative values, which
  // bytes outside ASCII can be where char is signed.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string TableName(std::string_view table, std::string_view language) {
  return std::string(table) + "." + std::string(language);
}

}  // namespace

// The whole code has to match: "pt_BR" becomes "pt-br" and returns "pt-BR", while "de-AT" and
// plain "pt" return none. The result has the spelling of the Languages list, which is also the one
// used in the table file names.
std::optional<std::string> StringTables::NormalizeLanguage(std::string_view code) {
  std::string wanted = Lower(code);
  std::replace(wanted.begin(), wanted.end(), '_', '-');
  for (std::string_view language : Languages)
    if (Lower(language) == wanted) return std::string(language);
  return std::nullopt;
}

std::string StringTables::LanguageFromLocale(std::string_view lcAll, std::string_view lang) {
  const std::string_view locale = !lcAll.empty() ? lcAll : lang;
  // language[_territory][.codeset][@modifier]
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  // "fr_CA.UTF-8" is cut to "fr_CA" above and to "fr" here. If no separator is found, substr gets
  // npos and keeps the whole text.
  const std::string language = Lower(name.substr(0, name.find_first_of("_-")));
  // Needs its own case, since the list holds "pt-BR" but no plain "pt" for NormalizeLanguage to
  // match.
  if (language == "pt") return "pt-BR";
  if (auto shipped = NormalizeLanguage(language)) return *shipped;
  return std::string(FallbackLanguage);
}

void StringTables::SelectLanguage(std::string_view code) {
  std::lock_guard<std::mutex> lock(TablesMutex());
  if (auto shipped = NormalizeLanguage(code)) {
    _selected = *shipped;
    return;
  }
  Logging::LogWarning("Language \"" + std::string(code) + "\" is not one the game ships; texts are in English");
  _selected = std::string(FallbackLanguage);
}

std::optional<std::map<std::string, std::string>> StringTables::ReadTable(std::string_view table,
                                                                          std::string_view language) {
  const std::string name = TableName(table, language);
  const std::optional<std::string> text = engine::Resources::LoadText("Strings/" + name + ".json");
  if (!text) return std::nullopt;
  // The false turns exceptions off, so malformed text comes back as a discarded value, which the
  // next check catches.
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Logging::LogError("String table " + name + " is not a JSON object of texts; it is not used");
    return std::nullopt;
  }
  std::map<std::string, std::string> entries;
  for (const auto& [key, value] : json.items()) {
    // An entry that is not a text costs only itself; the rest of the table stays usable.
    if (value.is_string())
      entries.emplace(key, value.get<std::string>());
    else
      Logging::LogError("String table " + name + ": the entry \"" + key + "\" is not a text; it is not used");
  }
  return entries;
}

// Later lookups read the files again, and missing keys are logged anew. References obtained from
// Table do not survive this.
void StringTables::Reset() {
  std::lock_guard<std::mutex> lock(TablesMutex());
  Cache().clear();
  Reported().clear();
}

// The reference stays valid while further tables are added, because std::map does not move its
// elements. Find relies on this when it loads the English table while still holding the selected
// one.
const std::map<std::string, std::string>& StringTables::Table(std::string_view table, std::string_view language) {
  const std::string name = TableName(table, language);
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::optional<std::map<std::string, std::string>> entries = ReadTable(table, language);
  if (!entries && language != FallbackLanguage)
    Logging::LogWarning("String table " + name + " could not be used; its texts are shown in English");
  // A failed read is stored as an empty table, so the file is not tried again on each lookup.
  return cache.emplace(name, entries ? std::move(*entries) : std::map<std::string, std::string>{}).first->second;
}

std::optional<std::string> StringTables::Find(std::string_view table, std::string_view key) {
  std::lock_guard<std::mutex> lock(TablesMutex());
  const std::string wanted(key);
  const auto& selected = Table(table, _selected);
  if (auto it = selected.find(wanted); it != selected.end()) return it->second;
  if (_selected != FallbackLanguage) {
    const auto& fallback = Table(table, FallbackLanguage);
    if (auto it = fallback.find(wanted); it != fallback.end()) {
      // An empty table was already reported as a whole, so its keys are not logged one by one. The
      // insert yields true only the first time a key is added, which limits the warning to one.
      if (!selected.empty() && Reported().insert(TableName(table, _selected) + "/" + wanted).second)
        Logging::LogWarning("String table " + TableName(table, _selected) + " has no \"" + wanted +
                            "\"; it is shown in English");
      return it->second;
    }
  }
  // A key missing in English too ends here without a log line; the caller has to handle the empty
  // result.
  return std::nullopt;
}

std::optional<std::string> StringTables::FindExact(std::string_view table, std::string_view key) {
  std::lock_guard<std::mutex> lock(TablesMutex());
  const std::string wanted(key);
  const auto& selected = Table(table, _selected);
  if (auto it = selected.find(wanted); it != selected.end()) return it->second;
  if (!selected.empty() && Reported().insert(TableName(table, _selected) + "/" + wanted).second)
    Logging::LogWarning("String table " + TableName(table, _selected) + " has no \"" + wanted + "\"");
  return std::nullopt;
}

}  // namespace Vantile::Localization
