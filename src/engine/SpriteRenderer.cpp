/*
 * Works out where a sprite lies, as a world box for callers and as a draw item in screen units for
 * the backend. Both paths take the size from size() and the centre from LocalCenter, so the box
 * and the picture agree on custom size, pivot and flips.
 */
#include "engine/SpriteRenderer.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace engine {

Vec2 SpriteRenderer::size() const {
  if (hasCustomSize_) return customSize_;
  return sprite ? sprite->WorldSize() : Vec2{};
}

void SpriteRenderer::SetSize(Vec2 size) {
  customSize_ = size;
  hasCustomSize_ = true;
}

void SpriteRenderer::ResetSize() { hasCustomSize_ = false; }

namespace {
// The centre of the drawn rectangle in the object's local space: the pivot sits on the origin.
Vec3 LocalCenter(const SpriteRenderer& r) {
  Vec2 s = r.size();
  Vec2 pivot = r.sprite ? r.sprite->pivot : Vec2{0.5f, 0.5f};
  // A flip mirrors the picture about its pivot: with pivot.x 0.2 and width 2 the centre is at 0.6,
  // and flipped it is at -0.6.
  float px = r.flipX ? 1 - pivot.x : pivot.x;
  float py = r.flipY ? 1 - pivot.y : pivot.y;
  return {(0.5f - px) * s.x, (0.5f - py) * s.y, 0};
}
}  // namespace

Bounds SpriteRenderer::bounds() const {
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  Vec2 s = size();
  return Bounds::OfRotatedRect(t.TransformPoint(LocalCenter(*this)), {s.x * scale.x, s.y * scale.y}, t.rotationZ());
}

void SpriteRenderer::AppendDrawItems(const Camera& camera, std::vector<DrawItem>& out) const {
  Vec2 s = size();
  if (s.x == 0 || s.y == 0 || color.a <= 0) return;
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  float ppu = camera.pixelsPerUnit();
  DrawItem item;
  item.kind = DrawItem::Kind::Sprite;
  Vec3 c = camera.WorldToScreenPoint(t.TransformPoint(LocalCenter(*this)));
  item.center = {c.x, c.y};
  // Size drops the sign of the scale, which goes into the flips below instead. There a flip and a
  // negative scale on the same axis cancel out.
  item.size = {std::abs(s.x * scale.x) * ppu, std::abs(s.y * scale.y) * ppu};
  item.rotation = t.rotationZ();
  item.color = sprite ? Color{color.r * sprite->tint.r, color.g * sprite->tint.g, color.b * sprite->tint.b,
                              color.a * sprite->tint.a}
                       : color;
  item.sprite = sprite;
  // A negative scale mirrors the picture just like a flip does.
  item.flipX = flipX != (scale.x < 0);
  item.flipY = flipY != (scale.y < 0);
  out.push_back(std::move(item));
}

}  // namespace engine
