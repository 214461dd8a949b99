#pragma once
// Draws a sprite at its object's place in the world, tinted by a colour.
//
// The drawn size in world units is the sprite's own size unless `SetSize` gave another, times the
// object's lossy scale. The sprite's pivot sits on the object's position. A renderer without a
// sprite draws a plain rectangle of its size (nothing when that size is zero).
#include "engine/Bounds.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
 public:
  using EngineKindOf = SpriteRenderer;
  static constexpr uint32_t kEngineKind = ComponentKind::kSpriteRenderer;
  SpriteRenderer() { AddEngineKind(kEngineKind); }

  SpritePtr sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  // Drawn size before the object's scale: the custom size, else the sprite's WorldSize().
  Vec2 size() const;
  void SetSize(Vec2 size);
  void ResetSize();  // back to the sprite's own size

  // World-space box of what is drawn (object scale and rotation applied); works headless.
  Bounds bounds() const;

  void AppendDrawItems(const Camera& camera, std::vector<DrawItem>& out) const override;

 private:
  Vec2 customSize_;
  bool hasCustomSize_ = false;
};

}  // namespace engine
