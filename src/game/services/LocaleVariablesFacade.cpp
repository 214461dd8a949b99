/*
 * Holds two level numbers and the list of bound texts. Each update or new binding runs Refresh,
 * which rewrites every text still alive from its table entry.
 */
#include "game/services/LocaleVariablesFacade.h"

#include <algorithm>

#include "engine/Text.h"
#include "game/services/LocalizedTextFacade.h"

namespace Vantile::Localization {

void LocaleVariablesFacade::UpdateCurrentLevel(int newValue) {
  perWorld()._currentLevel = newValue;
  Refresh();
}

void LocaleVariablesFacade::UpdateRetryLevel(int newValue) {
  perWorld()._retryLevel = newValue;
  Refresh();
}

std::string LocaleVariablesFacade::Format(std::string_view text) {
  // At level 7, "Level {current-level}" becomes "Level 7"; the second pass then works on that
  // result.
  const std::string current = LocalizedTextFacade::Fill(text, "{current-level}", std::to_string(perWorld()._currentLevel));
  return LocalizedTextFacade::Fill(current, "{retry-level}", std::to_string(perWorld()._retryLevel));
}

void LocaleVariablesFacade::Bind(engine::Text* text, std::string key) {
  if (text == nullptr) return;
  // A text bound twice stays listed twice, and the later key wins because Refresh writes in
  // binding order.
  perWorld()._bound.emplace_back(text, std::move(key));
  Refresh();
}

void LocaleVariablesFacade::Refresh() {
  // Texts of a scene that was unloaded read as none; they are forgotten here.
  perWorld()._bound.erase(std::remove_if(perWorld()._bound.begin(), perWorld()._bound.end(), [](const auto& b) { return b.first.Get() == nullptr; }),
               perWorld()._bound.end());
  // Get() is not null here, as the erase above removed the gone texts.
  for (const auto& [ref, key] : perWorld()._bound) ref.Get()->text = Format(LocalizedTextFacade::UI(key));
}

}  // namespace Vantile::Localization
