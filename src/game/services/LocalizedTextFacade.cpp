#include "game/services/LocalizedTextFacade.h"

namespace Vantile::Localization {

std::string LocalizedTextFacade::GetTextFromTable(std::string_view /*table*/,
                                                  std::string_view /*key*/) {
  // not built yet
  return {};
}

void LocalizedTextFacade::Awake() {
  // not built yet
}

}  // namespace Vantile::Localization
