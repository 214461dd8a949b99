/*
 * Turns an image into at most one sprite draw item, placed by its screen rectangle, and into none
 * when it is fully transparent, unfilled or without area.
 */
#include "engine/Image.h"

#include <algorithm>

#include "engine/RectTransform.h"

namespace engine {

void Image::AppendDrawItems(float groupAlpha, std::vector<DrawItem>& out) const {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  Color c = DrawColor(groupAlpha);
  float fill = Clamp01(fillAmount);
  if (c.a <= 0 || fill <= 0) return;
  Rect r = rt->screenRect();
  Vec2 size = r.size();
  if (preserveAspect && sprite && sprite->pixelWidth > 0 && sprite->pixelHeight > 0 && size.x > 0 && size.y > 0) {
    float aspect = sprite->pixelWidth / sprite->pixelHeight;
    // The side that is too long shrinks: a 200 by 100 rectangle with a square sprite has ratio 2
    // against 1, so it becomes 100 by 100 around the same centre.
    if (size.x / size.y > aspect)
      size.x = size.y * aspect;
    else
      size.y = size.x / aspect;
  }
  if (size.x <= 0 || size.y <= 0) return;
  DrawItem item;
  item.kind = DrawItem::Kind::Sprite;
  item.center = r.center();
  item.size = size;
  item.rotation = rt->screenRotation();
  item.color = sprite ? Color{c.r * sprite->tint.r, c.g * sprite->tint.g, c.b * sprite->tint.b, c.a * sprite->tint.a} : c;
  item.sprite = sprite;
  item.fillAmount = fill;
  Vec2 s = rt->screenScale();
  item.flipX = s.x < 0;
  item.flipY = s.y < 0;
  out.push_back(std::move(item));
}

}  // namespace engine
