#pragma once
// The rectangle of a user-interface element, laid out inside its parent's rectangle.
//
// anchorMin/anchorMax are fractions of the parent rectangle; the element spans the anchor box
// plus sizeDelta, and its pivot sits at the anchors' point (interpolated by the pivot) plus
// anchoredPosition. Sizes and positions are in canvas units (reference pixels), turned into screen
// pixels by the canvas's scale factor. The object's local scale scales the element and its
// children about its pivot, and its local position adds to anchoredPosition (so position tweens
// written against transforms move UI too). Rotation only turns what is drawn, not the layout.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {

class Canvas;

class RectTransform : public Cloneable<RectTransform> {
 public:
  using EngineKindOf = RectTransform;
  static constexpr uint32_t kEngineKind = ComponentKind::kRectTransform;
  RectTransform() { AddEngineKind(kEngineKind); }

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // The element's rectangle in screen pixels, origin at the lower left.
  Rect screenRect() const;
  // The rectangle in the element's own canvas units, relative to its pivot (x = -pivot.x * width).
  Rect rect() const;
  // Screen pixels per canvas unit of this element on each axis (canvas scale times object scales).
  Vec2 screenScale() const;
  // Turn of what is drawn, degrees counter-clockwise: the z rotations from the canvas down.
  float screenRotation() const;
  // The screen point of a point given in this element's own units (relative to its pivot).
  Vec2 LocalToScreen(Vec2 local) const;
  // The root canvas this element is laid out in (nullptr: laid out on the bare screen).
  Canvas* canvas() const;

  // Anchors and offsets that make the element fill its parent.
  void StretchToParent();

  // While one is open, nothing may move, resize or re-parent UI elements: each element's layout is
  // then worked out once and reused by every query (drawing and hit tests open one). Passes nest.
  class LayoutPass {
   public:
    LayoutPass();
    ~LayoutPass();
    LayoutPass(const LayoutPass&) = delete;
    LayoutPass& operator=(const LayoutPass&) = delete;
  };

 private:
  // Maps the element's local units to the screen: screen = origin + scale * local.
  struct Frame {
    Vec2 origin;
    Vec2 scale;
    Rect local;  // the element's rectangle in its local units
  };
  Frame ComputeFrame() const;
  Frame Layout() const;  // ComputeFrame's work

  mutable Frame cachedFrame_{};
  mutable uint64_t cachedPass_ = 0;  // the layout pass cachedFrame_ belongs to; 0: none
};

}  // namespace engine
