/*
 * Supplies the store page address for a platform. The public getters all go through Links, which
 * reads and parses a JSON asset on the first call and keeps the result for later ones. Trouble
 * with the asset is logged and gives empty addresses instead of an exception.
 */
#include "game/board/ConstanceAndTags.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Resources.h"
#include "game/services/Logging.h"

namespace {

// The store links are per-installation settings kept in the assets, read once on first use.
struct StoreLinks {
  std::string android;
  std::string ios;
  std::string desktop;
  std::string web;
};

std::string ReadLink(const nlohmann::json& doc, const char* key) {
  auto it = doc.find(key);
  // A number or null under the key counts as missing, just like an absent key.
  if (it == doc.end() || !it->is_string()) {
    Vantile::Logging::LogWarning(std::string("Store links: no text for \"") + key + "\"");
    return {};
  }
  return it->get<std::string>();
}

// The static is filled once whatever the outcome, so a failed read is not retried while the
// program runs. The views the getters return point into it and stay valid between calls.
const StoreLinks& Links() {
  static const StoreLinks links = [] {
    StoreLinks out;
    std::optional<std::string> text = engine::Resources::LoadText("Config/StoreLinks");
    if (!text) {
      Vantile::Logging::LogWarning("Store links: Config/StoreLinks is missing");
      return out;
    }
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // test catches.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      Vantile::Logging::LogWarning("Store links: Config/StoreLinks is not a JSON object");
      return out;
    }
    out.android = ReadLink(doc, "android");
    out.ios = ReadLink(doc, "ios");
    out.desktop = ReadLink(doc, "desktop");
    out.web = ReadLink(doc, "web");
    return out;
  }();
  return links;
}

}  // namespace

std::string_view ConstanceAndTags::AndroidRateUsUrl() { return Links().android; }

std::string_view ConstanceAndTags::IOSRatingUrl() { return Links().ios; }

std::string_view ConstanceAndTags::StoreRatingUrl() { return StoreRatingUrl(engine::Application::platform()); }

// The match is exact, and a name not listed here gets the desktop link.
std::string_view ConstanceAndTags::StoreRatingUrl(std::string_view platform) {
  if (platform == "Android") return Links().android;
  if (platform == "iOS") return Links().ios;
  if (platform == "Web") return Links().web;
  return Links().desktop;
}
