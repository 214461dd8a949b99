#pragma once
// The localization service's string database: the string tables under assets/Strings, one JSON
// file per table and language ("Strings/UI.de.json"), each a flat object of key to text.
//
// One language is selected at a time; a key missing in it, or a table that is missing or broken,
// falls back to English with one log line, so the game always has a text to show. Tables are read
// on first use and kept; selecting another language shows in the next text asked for.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/WorldState.h"

namespace Vantile::Localization {

class StringTables {
 public:
  // The languages the game ships, the first being the fallback.
  static constexpr std::array<std::string_view, 5> Languages = {"en", "de", "es", "fr", "pt-BR"};
  static constexpr std::string_view FallbackLanguage = Languages[0];

  // The shipped language a code names ("de", "DE", "pt_BR", "pt-br"), or none.
  static std::optional<std::string> NormalizeLanguage(std::string_view code);
  // The shipped language of the system locale: LC_ALL when set and not empty, else LANG, as
  // POSIX orders them ("de_DE.UTF-8" is German; any Portuguese reads pt-BR). English when the
  // deciding value is empty, "C", "POSIX" or a language the game does not ship.
  static std::string LanguageFromLocale(std::string_view lcAll, std::string_view lang);

  // Selects a shipped language; anything else is logged and selects English.
  static void SelectLanguage(std::string_view code);
  static const std::string& SelectedLanguage() { return perWorld()._selected; }

  // The entry `key` of `table` in the selected language, else in English, else none.
  static std::optional<std::string> Find(std::string_view table, std::string_view key);
  // The entry `key` of `table` in the selected language only; a missing one is logged once.
  static std::optional<std::string> FindExact(std::string_view table, std::string_view key);

  // Reads one table file as it stands (not kept): its entries, or none when the file is missing
  // or is not an object of texts. Entries that are not texts are logged and left out.
  static std::optional<std::map<std::string, std::string>> ReadTable(std::string_view table, std::string_view language);

 private:
  static const std::map<std::string, std::string>& Table(std::string_view table, std::string_view language);

  struct PerWorld {
    std::string _selected{FallbackLanguage};
  };
  static PerWorld& perWorld() { return Vantile::WorldState<PerWorld>(); }
};

}  // namespace Vantile::Localization
