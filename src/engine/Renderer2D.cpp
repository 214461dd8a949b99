#include "engine/Renderer2D.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace engine {

DrawList Renderer2D::BuildFrame(World& world) const {
  DrawList list;
  Fill(world, list);
  return list;
}

void Renderer2D::Fill(World& world, DrawList& list) const {
  // Nothing moves while the list is built, so each UI element's layout is worked out once.
  RectTransform::LayoutPass pass;
  list.items.clear();
  list.clearColor = Color{0, 0, 0, 1};
  const Screen& screen = world.GetSystem<Screen>();
  list.screenWidth = screen.width();
  list.screenHeight = screen.height();
  Camera* cam = Camera::main(world);
  if (cam != nullptr) list.clearColor = cam->backgroundColor;

  // Components in the order they were added, so equal sorting keys keep creation order. Camera
  // canvases take their place among the world's renderers as one item each.
  std::vector<WorldItem>& items = worldItems_;
  std::vector<const Canvas*>& canvases = canvases_;
  items.clear();
  canvases.clear();
  for (Component* c : world.liveComponents()) {
    if (c == nullptr || (c->engineKinds() & (ComponentKind::kRenderer | ComponentKind::kCanvas)) == 0 ||
        !c->isActiveAndEnabled())
      continue;
    if (auto* r = ComponentAs<const Renderer>(c)) {
      if (cam != nullptr) items.push_back({r->sortingLayer, r->sortingOrder, r, nullptr});
    } else if (auto* cv = ComponentAs<const Canvas>(c)) {
      if (!cv->isRootCanvas()) continue;
      if (cv->drawnWithWorld() && cam != nullptr)
        items.push_back({cv->sortingLayer, cv->sortingOrder, nullptr, cv});
      else
        canvases.push_back(cv);
    }
  }
  std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.order < b.order;
  });
  auto drawCanvas = [&](const Canvas* cv) {
    cv->ForEachGraphic(true, [&](const Canvas::Visit& v) { v.graphic->AppendDrawItems(v.alpha, list.items); });
  };
  for (const WorldItem& item : items) {
    if (item.renderer != nullptr)
      item.renderer->AppendDrawItems(*cam, list.items);
    else
      drawCanvas(item.canvas);
  }
  // Without a camera, camera canvases are drawn as overlays, still under the real ones.
  std::stable_sort(canvases.begin(), canvases.end(), Canvas::DrawnBelow);
  for (const Canvas* cv : canvases) drawCanvas(cv);
  if (backend_ != nullptr) fitter_.Fit(*backend_, list.items);
}

void Renderer2D::OnDraw(World& world) {
  if (backend_ == nullptr) return;
  if (!backend_->WantsFrames()) {
    ++framesSkipped_;
    backend_->FrameSkipped();
    return;
  }
  if (!backend_->SkipsUnchangedFrames()) {
    Fill(world, last_);  // refills last frame's list, keeping its storage
  } else {
    // The whole list is the test: whatever could change the picture (a tween, a routine, a text,
    // a touch) changes some item of it, so no change can go unseen and no flag has to be kept.
    Fill(world, next_);
    if (next_ == last_) {
      lastChanged_ = false;
      ++framesUnchanged_;
      backend_->FrameUnchanged();
      return;
    }
    std::swap(last_, next_);
  }
  lastChanged_ = true;
  ++framesDrawn_;
  backend_->Present(last_);
}

}  // namespace engine
