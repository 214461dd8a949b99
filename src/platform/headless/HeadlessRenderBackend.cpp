/*
 * Stores a copy of the latest frame and estimates text size from character counts, without a font.
 */
#include "platform/headless/HeadlessRenderBackend.h"

#include <algorithm>

namespace platform {

void HeadlessRenderBackend::Present(const engine::DrawList& frame) {
  last_ = frame;
  ++frames_;
}

engine::Vec2 HeadlessRenderBackend::MeasureText(const std::string& text, float fontSize, bool /*bold*/) {
  size_t longest = 0, current = 0;
  for (unsigned char ch : text) {
    if (ch == '\n') {
      longest = std::max(longest, current);
      current = 0;
    } else if ((ch & 0xC0) != 0x80) {  // count code points, not continuation bytes
      ++current;
    }
  }
  // The last line has no newline to close it. "ab\ncde" at size 10 measures 3 x 0.55 x 10 = 16.5
  // wide.
  longest = std::max(longest, current);
  return {static_cast<float>(longest) * kCharWidth * fontSize, kLineHeight * fontSize};
}

}  // namespace platform
