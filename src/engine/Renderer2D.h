#pragma once
// Builds each frame's draw list (OnDraw, the last phase of the frame) and hands it to the backend.
//
// Order, back to front: the world's renderers (sprites and lines) through the main camera, by
// ascending sortingLayer, then sortingOrder, equal ones in the order they were made; then the
// root canvases by ascending sortingOrder (equal ones in the order they were made), each with its
// graphics in hierarchy order (parents before children, siblings in order). Inactive objects,
// disabled components and canvas-group subtrees of zero alpha are left out. Without a main
// camera no world items are drawn and the clear colour is black.
#include "engine/DrawList.h"
#include "engine/System.h"

namespace engine {

class Renderer2D : public System {
 public:
  // The backend is not owned; nullptr draws nowhere (the list is still built).
  void SetBackend(RenderBackend* backend) { backend_ = backend; }
  RenderBackend* backend() const { return backend_; }

  const DrawList& lastFrame() const { return last_; }
  long long framesDrawn() const { return framesDrawn_; }

  // Builds the frame without presenting it.
  DrawList BuildFrame(World& world) const;
  void OnDraw(World& world) override;

 private:
  RenderBackend* backend_ = nullptr;
  DrawList last_;
  long long framesDrawn_ = 0;
};

}  // namespace engine
