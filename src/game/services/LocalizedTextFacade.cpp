#include "game/services/LocalizedTextFacade.h"

#include "game/base/Logging.h"
#include "game/services/StringTables.h"

namespace Vantile::Localization {

std::string LocalizedTextFacade::GetTextFromTable(std::string_view table, std::string_view key) {
  if (std::optional<std::string> text = StringTables::Find(table, key)) return std::move(*text);
  // The key itself is shown, so a missing entry is visible but harmless.
  Logging::LogWarning("No localized text for \"" + std::string(key) + "\" in table \"" + std::string(table) + "\"");
  return std::string(key);
}

std::string LocalizedTextFacade::Fill(std::string_view text, std::string_view placeholder, std::string_view value) {
  std::string out(text);
  if (placeholder.empty()) return out;
  for (size_t at = out.find(placeholder); at != std::string::npos; at = out.find(placeholder, at + value.size()))
    out.replace(at, placeholder.size(), value);
  return out;
}

std::string LocalizedTextFacade::LevelMessage(std::string_view english) {
  // The level table is written in English, so its texts are the keys of the other languages'
  // "Levels" tables; English needs no table of its own.
  if (english.empty() || StringTables::SelectedLanguage() == StringTables::FallbackLanguage) return std::string(english);
  return StringTables::FindExact("Levels", english).value_or(std::string(english));
}

// The component that woke last is the one Instance() returns. The text getters are static and do
// not need it.
void LocalizedTextFacade::Awake() { _instance = this; }

}  // namespace Vantile::Localization
