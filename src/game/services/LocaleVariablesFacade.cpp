#include "game/services/LocaleVariablesFacade.h"

namespace Vantile::Localization {

std::string LocaleVariablesFacade::Format(std::string_view text) {
  std::string out(text);
  const std::pair<std::string_view, int> variables[] = {{"{current-level}", _currentLevel},
                                                        {"{retry-level}", _retryLevel}};
  for (const auto& [name, value] : variables) {
    const std::string digits = std::to_string(value);
    for (size_t at = out.find(name); at != std::string::npos; at = out.find(name, at + digits.size()))
      out.replace(at, name.size(), digits);
  }
  return out;
}

}  // namespace Vantile::Localization
