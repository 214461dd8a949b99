#include "game/services/AnalyticsManager.h"

namespace Vantile {

void AnalyticsManager::SendEvent(GameEvents /*eventTitle*/) {
  // not built yet
}

void AnalyticsManager::SendEvent(std::string_view /*eventName*/) {
  // not built yet
}

std::string_view AnalyticsManager::SentName(GameEvents /*eventTitle*/) {
  // not built yet
  return {};
}

void AnalyticsManager::Awake() {
  // not built yet
}

void AnalyticsManager::Start() {
  // not built yet
}

}  // namespace Vantile
