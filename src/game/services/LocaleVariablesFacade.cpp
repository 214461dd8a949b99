/*
 * Fills two level numbers into localized texts and keeps bound labels current: each setter stores
 * its number, then Refresh drops the labels that are gone and rewrites the rest.
 */
#include "game/services/LocaleVariablesFacade.h"

#include <algorithm>

#include "engine/Text.h"
#include "game/services/LocalizedTextFacade.h"

namespace Vantile::Localization {

void LocaleVariablesFacade::UpdateCurrentLevel(int newValue) {
  _currentLevel = newValue;
  Refresh();
}

void LocaleVariablesFacade::UpdateRetryLevel(int newValue) {
  _retryLevel = newValue;
  Refresh();
}

std::string LocaleVariablesFacade::Format(std::string_view text) {
  const std::string current = LocalizedTextFacade::Fill(text, "{current-level}", std::to_string(_currentLevel));
  return LocalizedTextFacade::Fill(current, "{retry-level}", std::to_string(_retryLevel));
}

void LocaleVariablesFacade::Bind(engine::Text* text, std::string key) {
  if (text == nullptr) return;
  // Nothing looks for an earlier binding of the same text: bound twice, it is written twice per
  // refresh and ends up showing the key bound last.
  _bound.emplace_back(text, std::move(key));
  Refresh();
}

void LocaleVariablesFacade::Refresh() {
  // Texts of a scene that was unloaded read as none; they are forgotten here.
  _bound.erase(std::remove_if(_bound.begin(), _bound.end(), [](const auto& b) { return b.first.Get() == nullptr; }),
               _bound.end());
  for (const auto& [ref, key] : _bound) ref.Get()->text = Format(LocalizedTextFacade::UI(key));
}

}  // namespace Vantile::Localization
