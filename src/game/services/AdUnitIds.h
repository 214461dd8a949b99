#pragma once
// The ad unit identifiers of this installation, kept in the assets ("Config/Ads") and read once on
// first use. A missing file or entry is logged and reads as an empty identifier.
#include <string>

namespace Vantile {

class AdUnitIds {
 public:
  std::string banner;
  std::string rewarded;
  std::string interstitial;  // shared by both interstitial slots

  static const AdUnitIds& Get();
  // Reads them from the JSON text of the settings file.
  static AdUnitIds Parse(const std::string& text);
};

}  // namespace Vantile
