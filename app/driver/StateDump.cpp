/*
 * Keeps named callbacks in a flat list and runs them only when a state object is built, so each
 * dump shows values as of that call.
 */
#include "driver/StateDump.h"

#include <algorithm>

namespace driver {

void StateDump::Set(const std::string& key, Provider provider) {
  for (auto& [k, p] : providers_) {
    if (k == key) {
      p = std::move(provider);
      return;
    }
  }
  providers_.emplace_back(key, std::move(provider));
}

// An unknown key is a no-op; a key removed and then set again moves to the end of the output.
void StateDump::Remove(const std::string& key) {
  providers_.erase(std::remove_if(providers_.begin(), providers_.end(), [&](const auto& e) { return e.first == key; }),
                   providers_.end());
}

bool StateDump::Has(const std::string& key) const {
  return std::any_of(providers_.begin(), providers_.end(), [&](const auto& e) { return e.first == key; });
}

nlohmann::ordered_json StateDump::Build() const {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  // An empty provider yields JSON null instead of throwing std::bad_function_call.
  for (const auto& [key, provider] : providers_) state[key] = provider ? provider() : nullptr;
  return state;
}

std::string StateDump::Line() const {
  // Indent -1 puts everything on one line; false leaves non-ASCII text unescaped.
  return Build().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace driver
