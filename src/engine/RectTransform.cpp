/*
 * Layout is solved from the top down: an element asks its parent for a frame, recursively, until a
 * root canvas or the bare screen supplies one. The public queries then map local units to pixels
 * through that frame. While a LayoutPass is open, frames are cached per element, so siblings share
 * their parent's result; outside a pass each query walks the chain again.
 */
#include "engine/RectTransform.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace engine {
namespace {
int g_layoutPassDepth = 0;
uint64_t g_layoutPass = 0;  // the open pass's number; numbers are never reused
}  // namespace

RectTransform::LayoutPass::LayoutPass() {
  // Only the outermost pass takes a new number, which makes every frame cached in earlier passes
  // stale at once; nested passes keep sharing the current one.
  if (g_layoutPassDepth++ == 0) ++g_layoutPass;
}

RectTransform::LayoutPass::~LayoutPass() { --g_layoutPassDepth; }

RectTransform::Frame RectTransform::ComputeFrame() const {
  if (g_layoutPassDepth == 0) return Layout();
  if (cachedPass_ != g_layoutPass) {
    cachedFrame_ = Layout();
    cachedPass_ = g_layoutPass;
  }
  return cachedFrame_;
}

RectTransform::Frame RectTransform::Layout() const {
  const GameObject& g = gameObject();
  Screen& screen = g.world().GetSystem<Screen>();
  float sw = static_cast<float>(screen.width()), sh = static_cast<float>(screen.height());

  // A root canvas covers the screen; its units are screen pixels over the scale factor.
  if (auto* c = g.GetComponent<Canvas>(); c != nullptr && c->isRootCanvas()) {
    // On a 1920x1080 screen with scale 2 the canvas is 960x540 units; with a centred pivot its
    // left edge maps to 960 + 2 * -480 = 0.
    float s = c->scaleFactor();
    float w = sw / s, h = sh / s;
    Rect local{-pivot.x * w, -pivot.y * h, w, h};
    return {{pivot.x * sw, pivot.y * sh}, {s, s}, local};
  }

  Frame parent;
  const Transform* pt = g.transform().parent();
  // Only the direct parent counts: if it has no RectTransform, the element is laid out on the bare
  // screen, even when one exists higher up.
  const RectTransform* prt = pt != nullptr ? pt->gameObject().GetComponent<RectTransform>() : nullptr;
  if (prt != nullptr) {
    parent = prt->ComputeFrame();
  } else {
    // No parent rectangle: lay out on the bare screen, one unit per pixel.
    parent = {{0, 0}, {1, 1}, {0, 0, sw, sh}};
  }
  const Rect& pr = parent.local;
  // In a parent 200 wide with a centred pivot, anchors 0 and 1 give -100 and 100; a sizeDelta.x of
  // -20 then makes the element 180 wide.
  float ax0 = pr.x + anchorMin.x * pr.width, ax1 = pr.x + anchorMax.x * pr.width;
  float ay0 = pr.y + anchorMin.y * pr.height, ay1 = pr.y + anchorMax.y * pr.height;
  float w = (ax1 - ax0) + sizeDelta.x;
  float h = (ay1 - ay0) + sizeDelta.y;
  const Transform& t = g.transform();
  Vec2 pivotPos{ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x + t.localPosition.x,
                ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y + t.localPosition.y};
  Frame f;
  // The origin uses the parent's scale alone, so the element's own scale leaves its pivot in
  // place.
  f.origin = {parent.origin.x + parent.scale.x * pivotPos.x, parent.origin.y + parent.scale.y * pivotPos.y};
  f.scale = {parent.scale.x * t.localScale.x, parent.scale.y * t.localScale.y};
  f.local = {-pivot.x * w, -pivot.y * h, w, h};
  return f;
}

Rect RectTransform::screenRect() const {
  Frame f = ComputeFrame();
  float x0 = f.origin.x + f.scale.x * f.local.xMin(), x1 = f.origin.x + f.scale.x * f.local.xMax();
  float y0 = f.origin.y + f.scale.y * f.local.yMin(), y1 = f.origin.y + f.scale.y * f.local.yMax();
  // A negative scale swaps the edges, so they are sorted to keep width and height from going
  // negative.
  return Rect::MinMax(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
}

Rect RectTransform::rect() const { return ComputeFrame().local; }

Vec2 RectTransform::screenScale() const { return ComputeFrame().scale; }

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
  Frame f = ComputeFrame();
  return {f.origin.x + f.scale.x * local.x, f.origin.y + f.scale.y * local.y};
}

float RectTransform::screenRotation() const {
  float r = 0;
  for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
    const GameObject& g = t->gameObject();
    if (auto* c = g.GetComponent<Canvas>(); c != nullptr && c->isRootCanvas()) break;
    r += t->localEulerAngles.z;
  }
  return r;
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  // Keeps overwriting on the way up, so the topmost canvas wins over nested ones.
  for (const Transform* t = &transform(); t != nullptr; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {};
}

}  // namespace engine
