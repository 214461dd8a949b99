#pragma once
// Shrink-to-fit for texts: a text marked shrinkToFit whose words or lines are wider than its
// rectangle, or whose wrapped lines are taller than it, is drawn at the largest smaller font size
// that fits (down to MinScale of its own size), measured by the backend that draws it. A text
// that fits keeps its size, so a translation longer than the text a plate was made for still
// stays on its plate.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.h"

namespace engine {

class TextFitter {
 public:
  static constexpr float MinScale = 0.5f;

  // The font size (pixels) `item` is drawn at within item.size, measured with `measure`.
  static float FittedSize(const DrawItem& item, RenderBackend& measure);
  // Fits every text item marked shrinkToFit; results are remembered for the texts seen lately.
  void Fit(RenderBackend& measure, std::vector<DrawItem>& items);

 private:
  std::unordered_map<std::string, float> sizes_;
};

}  // namespace engine
