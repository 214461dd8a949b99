/*
 * Turns a text into one draw item in screen pixels, with place and rotation from its RectTransform
 * and colour from DrawColor. Empty, fully transparent or zero-sized text adds nothing.
 */
#include "engine/Text.h"

#include <cmath>

#include "engine/RectTransform.h"

namespace engine {

float Text::pixelFontSize() const {
  const RectTransform* rt = rectTransform();
  // Mirroring must not make the size negative: 40 at a y scale of -0.5 gives 20.
  return rt != nullptr ? fontSize * std::abs(rt->screenScale().y) : fontSize;
}

void Text::AppendDrawItems(float groupAlpha, std::vector<DrawItem>& out) const {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr || text.empty()) return;
  Color c = DrawColor(groupAlpha);
  float px = pixelFontSize();
  if (c.a <= 0 || px <= 0) return;
  Rect r = rt->screenRect();
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.center = r.center();
  item.size = r.size();
  item.rotation = rt->screenRotation();
  item.color = c;
  item.text = text;
  item.fontSize = px;
  item.align = alignment;
  item.bold = bold;
  item.wrap = wrap;
  item.shrinkToFit = shrinkToFit;
  out.push_back(std::move(item));
}

}  // namespace engine
