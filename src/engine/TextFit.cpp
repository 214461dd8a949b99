#include "engine/TextFit.h"

#include <cmath>
#include <string_view>

namespace engine {
namespace {

constexpr size_t kMaxRemembered = 512;
constexpr float kStep = 0.95f;

// Whether `text` at `size` fits `box`: no word (no line, without wrapping) wider than the box and,
// when it takes more than one line, the lines no taller than the box. Lines wrap at spaces, the
// longest run of words that fits first, as the backends' wrapping does.
bool Fits(RenderBackend& measure, std::string_view text, float size, const DrawItem& item) {
  const float width = item.size.x - 1, height = item.size.y;
  auto wide = [&](std::string_view s) { return measure.MeasureText(std::string(s), size, item.bold).x; };
  int lines = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view paragraph = text.substr(start, end - start);
    if (!item.wrap) {
      if (wide(paragraph) > width) return false;
      ++lines;
    } else {
      size_t lineStart = std::string_view::npos;
      for (size_t at = 0;;) {
        size_t space = paragraph.find(' ', at);
        if (space == std::string_view::npos) space = paragraph.size();
        if (wide(paragraph.substr(at, space - at)) > width) return false;
        if (lineStart == std::string_view::npos) {
          lineStart = at;
        } else if (wide(paragraph.substr(lineStart, space - lineStart)) > width) {
          ++lines;
          lineStart = at;
        }
        if (space >= paragraph.size()) break;
        at = space + 1;
      }
      ++lines;
    }
    start = end + 1;
  }
  return lines <= 1 || static_cast<float>(lines) * measure.MeasureText("Ag", size, item.bold).y <= height;
}

}  // namespace

float TextFitter::FittedSize(const DrawItem& item, RenderBackend& measure) {
  const float full = item.fontSize;
  if (item.text.empty() || full <= 0 || item.size.x <= 1 || Fits(measure, item.text, full, item)) return full;
  const float smallest = full * MinScale;
  for (float size = std::floor(full * kStep); size > smallest; size = std::floor(size * kStep))
    if (Fits(measure, item.text, size, item)) return size;
  return smallest;
}

void TextFitter::Fit(RenderBackend& measure, std::vector<DrawItem>& items) {
  for (DrawItem& item : items) {
    if (item.kind != DrawItem::Kind::Text || !item.shrinkToFit) continue;
    std::string key = std::to_string(item.fontSize) + '|' + std::to_string(item.size.x) + 'x' +
                      std::to_string(item.size.y) + (item.bold ? "b" : "") + (item.wrap ? "w|" : "|") + item.text;
    auto it = sizes_.find(key);
    if (it == sizes_.end()) {
      if (sizes_.size() >= kMaxRemembered) sizes_.clear();
      it = sizes_.emplace(std::move(key), FittedSize(item, measure)).first;
    }
    item.fontSize = it->second;
  }
}

}  // namespace engine
