/*
 * Works out how a canvas maps to screen pixels, walks the graphics below it and ranks canvases
 * against each other. The size divides the screen by the scale factor, so both follow the current
 * Screen on each call and nothing is cached here. The walk hands alpha and raycastability down the
 * tree as arguments, which keeps one branch's canvas groups from touching its siblings.
 */
#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace engine {

float Canvas::scaleFactor() const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
  const Screen& s = gameObject().world().GetSystem<Screen>();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  if (screenMatchMode == ScreenMatchMode::Expand)
    return std::min(static_cast<float>(s.width()) / referenceResolution.x,
                    static_cast<float>(s.height()) / referenceResolution.y);
  float logW = std::log2(static_cast<float>(s.width()) / referenceResolution.x);
  float logH = std::log2(static_cast<float>(s.height()) / referenceResolution.y);
  // Blending the logs gives a geometric mean: a width ratio of 2 and a height ratio of 1 at match
  // 0.5 have logs 1 and 0, which blend to 0.5 and give a factor of about 1.41, not 1.5.
  return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::size() const {
  const Screen& s = gameObject().world().GetSystem<Screen>();
  float f = scaleFactor();
  return {static_cast<float>(s.width()) / f, static_cast<float>(s.height()) / f};
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t != nullptr; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>() != nullptr) return false;
  return true;
}

namespace {
void VisitTree(const GameObject& g, float alpha, bool raycastable, bool skipInvisible,
               const std::function<void(const Canvas::Visit&)>& fn) {
  if (!g.activeInHierarchy()) return;
  uint32_t kinds = 0;
  for (const auto& c : g.components()) kinds |= c->engineKinds();
  // Groups are applied before the object's own graphics are visited, so a group also affects the
  // object it sits on.
  if ((kinds & ComponentKind::kCanvasGroup) != 0) {
    for (const auto& c : g.components()) {
      auto* group = ComponentAs<CanvasGroup>(c.get());
      if (group == nullptr || !group->isActiveAndEnabled()) continue;
      alpha *= group->alpha;
      raycastable = raycastable && group->blocksRaycasts;
    }
  }
  if (skipInvisible && alpha <= 0) return;
  if ((kinds & ComponentKind::kGraphic) != 0) {
    for (const auto& c : g.components()) {
      auto* graphic = ComponentAs<Graphic>(c.get());
      if (graphic == nullptr || !graphic->isActiveAndEnabled()) continue;
      fn({graphic, alpha, raycastable && graphic->raycastTarget});
    }
  }
  const auto& children = g.transform().children();
  if (children.empty()) return;
  // A visitor may re-parent; walk the children as they were.
  Transform* const* first = children.data();
  // Up to 16 children are copied to the stack, which spares a heap allocation at such a node.
  if (children.size() <= 16) {
    Transform* copy[16];
    size_t n = children.size();
    std::copy(first, first + n, copy);
    for (size_t i = 0; i < n; ++i) VisitTree(copy[i]->gameObject(), alpha, raycastable, skipInvisible, fn);
  } else {
    std::vector<Transform*> copy(children);
    for (auto* child : copy) VisitTree(child->gameObject(), alpha, raycastable, skipInvisible, fn);
  }
}
}  // namespace

void Canvas::ForEachGraphic(bool skipInvisible, const std::function<void(const Visit&)>& fn) const {
  if (!isActiveAndEnabled()) return;
  VisitTree(gameObject(), 1, true, skipInvisible, fn);
}

bool Canvas::DrawnBelow(const Canvas* a, const Canvas* b) {
  if (a->drawnWithWorld() != b->drawnWithWorld()) return a->drawnWithWorld();
  // Both canvases are of the same kind from here on. Equal keys give false both ways, as a sort's
  // comparison must.
  if (a->drawnWithWorld() && a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
  return a->sortingOrder < b->sortingOrder;
}

}  // namespace engine
