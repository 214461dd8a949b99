#include "game/services/Logging.h"

namespace Vantile {

void Logging::Log(std::string_view /*message*/) {
  // not built yet
}

void Logging::LogWarning(std::string_view /*message*/) {
  // not built yet
}

void Logging::LogError(std::string_view /*message*/) {
  // not built yet
}

}  // namespace Vantile
