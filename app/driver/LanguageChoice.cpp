/*
 * Sets the game's language through GameProbe and logs the name that Language() gives back after
 * the selection, not the text asked for.
 */
#include "driver/LanguageChoice.h"

#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "game/probe/GameProbe.h"

namespace driver {

void ChooseLanguage(const DriverOptions& options) {
  using Vantile::Probe::GameProbe;
  if (!options.language.empty()) {
    GameProbe::SelectLanguage(options.language);
    engine::Log::Info("Language " + GameProbe::Language() + " (--language)");
    return;
  }
  const char* lcAll = std::getenv("LC_ALL");
  const char* lang = std::getenv("LANG");
  // A std::string cannot be built from a null pointer, so an unset variable becomes empty text.
  const std::string all = lcAll != nullptr ? lcAll : "", base = lang != nullptr ? lang : "";
  GameProbe::SelectLanguage(GameProbe::LanguageFromLocale(all, base));
  engine::Log::Info("Language " + GameProbe::Language() + " (system locale LC_ALL=\"" + all + "\", LANG=\"" +
                    base + "\")");
}

}  // namespace driver
