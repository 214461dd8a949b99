/*
 * Picks the string tables' language once from the options or the environment, and logs the result.
 */
#include "driver/LanguageChoice.h"

#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "game/services/StringTables.h"

namespace driver {

void ChooseLanguage(const DriverOptions& options) {
  using Vantile::Localization::StringTables;
  if (!options.language.empty()) {
    StringTables::SelectLanguage(options.language);
    // Logs what the tables report as selected, not the text that was asked for.
    engine::Log::Info("Language " + StringTables::SelectedLanguage() + " (--language)");
    return;
  }
  const char* lcAll = std::getenv("LC_ALL");
  const char* lang = std::getenv("LANG");
  // getenv gives null for an unset variable, which a std::string must not be built from.
  const std::string all = lcAll != nullptr ? lcAll : "", base = lang != nullptr ? lang : "";
  StringTables::SelectLanguage(StringTables::LanguageFromLocale(all, base));
  engine::Log::Info("Language " + StringTables::SelectedLanguage() + " (system locale LC_ALL=\"" + all + "\", LANG=\"" +
                    base + "\")");
}

}  // namespace driver
