/*
 * Loads the store links from a JSON asset and picks one by platform. The first getter call loads
 * and parses the text through ReadStorePages; later calls read the same cached result. Problems
 * are logged and leave links empty, so callers must cope with an empty view.
 */
#include "game/base/ConstanceAndTags.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Resources.h"
#include "game/base/Logging.h"

namespace {

std::string ReadLink(const nlohmann::json& doc, const char* key) {
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_string()) {
    Vantile::Logging::LogWarning(std::string("Store links: no text for \"") + key + "\"");
    return {};
  }
  return it->get<std::string>();
}

// The store links are per-installation settings kept in the assets, read once on first use.
const ConstanceAndTags::StorePages& Links() {
  // A failed load is cached too: the asset is not tried again in this process.
  static const ConstanceAndTags::StorePages links = [] {
    std::optional<std::string> text = engine::Resources::LoadText("Config/StoreLinks");
    if (!text) {
      Vantile::Logging::LogWarning("Store links: Config/StoreLinks is missing");
      return ConstanceAndTags::StorePages{};
    }
    return ConstanceAndTags::ReadStorePages(*text);
  }();
  return links;
}

}  // namespace

ConstanceAndTags::StorePages ConstanceAndTags::ReadStorePages(std::string_view text) {
  // With exceptions off, malformed text comes back as a discarded value, tested below.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Vantile::Logging::LogWarning("Store links: Config/StoreLinks is not a JSON object");
    return {};
  }
  // Positional: the order must match the fields of StorePages.
  return {ReadLink(doc, "android"), ReadLink(doc, "ios"), ReadLink(doc, "desktop"), ReadLink(doc, "web")};
}

std::string_view ConstanceAndTags::AndroidRateUsUrl() { return Links().android; }

std::string_view ConstanceAndTags::IOSRatingUrl() { return Links().ios; }

std::string_view ConstanceAndTags::StoreRatingUrl() { return StoreRatingUrl(engine::Application::platform()); }

// The returned views point into the static links, so they stay valid after the call. Names match
// exactly; "android" would get the desktop page.
std::string_view ConstanceAndTags::StoreRatingUrl(std::string_view platform) {
  if (platform == "Android") return Links().android;
  if (platform == "iOS") return Links().ios;
  if (platform == "Web") return Links().web;
  return Links().desktop;
}
