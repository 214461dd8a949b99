/*
 * Turns the JSON settings text into three ad unit ids. Get loads the text and passes it to Parse,
 * which takes each entry through ReadId.
 */
#include "game/services/AdUnitIds.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Resources.h"
#include "game/base/Logging.h"

namespace Vantile {

namespace {

std::string ReadId(const nlohmann::json& doc, const char* key) {
  auto it = doc.find(key);
  // An entry of another type counts as missing; reading a number as a string would throw.
  if (it == doc.end() || !it->is_string()) {
    Logging::LogWarning(std::string("Ads: no ad unit id for \"") + key + "\" in Config/Ads");
    return {};
  }
  return it->get<std::string>();
}

}  // namespace

AdUnitIds AdUnitIds::Parse(const std::string& text) {
  AdUnitIds out;
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
  // catches.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Logging::LogWarning("Ads: Config/Ads is not a JSON object");
    return out;
  }
  out.banner = ReadId(doc, "bannerAdUnitId");
  out.rewarded = ReadId(doc, "rewardedAdUnitId");
  out.interstitial = ReadId(doc, "interstitialAdUnitId");
  return out;
}

const AdUnitIds& AdUnitIds::Get() {
  // The result is kept for the whole process, including an empty one after a failed load.
  static const AdUnitIds ids = [] {
    std::optional<std::string> text = engine::Resources::LoadText("Config/Ads");
    if (!text) {
      Logging::LogWarning("Ads: Config/Ads is missing");
      return AdUnitIds{};
    }
    return Parse(*text);
  }();
  return ids;
}

}  // namespace Vantile
