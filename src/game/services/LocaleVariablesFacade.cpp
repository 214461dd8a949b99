#include "game/services/LocaleVariablesFacade.h"

#include "game/services/LocalizedTextFacade.h"

namespace Vantile::Localization {

std::string LocaleVariablesFacade::Format(std::string_view text) {
  const std::string current = LocalizedTextFacade::Fill(text, "{current-level}", std::to_string(_currentLevel));
  return LocalizedTextFacade::Fill(current, "{retry-level}", std::to_string(_retryLevel));
}

}  // namespace Vantile::Localization
