#pragma once
// Builds each frame's draw list (OnDraw, the last phase of the frame) and hands it to the backend.
//
// Order, back to front: the world's renderers (sprites and lines) through the main camera and the
// camera canvases, by ascending sortingLayer, then sortingOrder, equal ones in the order they were
// made; then the overlay canvases by ascending sortingOrder (equal ones in the order they were
// made). A canvas draws its graphics in hierarchy order (parents before children, siblings in
// order). Inactive objects,
// disabled components and canvas-group subtrees of zero alpha are left out. Without a main
// camera no world items are drawn and the clear colour is black.
#include <vector>

#include "engine/DrawList.h"
#include "engine/System.h"
#include "engine/TextFit.h"

namespace engine {

class Canvas;
class Renderer;

class Renderer2D : public System {
 public:
  // The backend is not owned. The frame's draw list is only built when there is a backend and it
  // wants frames (RenderBackend::WantsFrames); otherwise nothing is built and a backend that does
  // not want frames hears FrameSkipped.
  void SetBackend(RenderBackend* backend) { backend_ = backend; }
  RenderBackend* backend() const { return backend_; }

  // The last frame built and presented, and how many were; frames skipped are counted apart, and
  // so are frames built but left undrawn because they equalled the one presented last (for a
  // backend that skips unchanged frames).
  const DrawList& lastFrame() const { return last_; }
  long long framesDrawn() const { return framesDrawn_; }
  long long framesSkipped() const { return framesSkipped_; }
  long long framesUnchanged() const { return framesUnchanged_; }
  // Whether the last frame's picture differed from the one before (or was drawn regardless).
  bool lastFrameChanged() const { return lastChanged_; }

  // Builds the frame as it stands now without presenting it (tests, screenshots, inspection).
  DrawList BuildFrame(World& world) const;
  void OnDraw(World& world) override;

 private:
  void Fill(World& world, DrawList& list) const;

  RenderBackend* backend_ = nullptr;
  DrawList last_;
  DrawList next_;  // the frame being built, compared with last_ before it replaces it
  long long framesDrawn_ = 0;
  long long framesSkipped_ = 0;
  long long framesUnchanged_ = 0;
  bool lastChanged_ = true;
  // Scratch lists of one build, kept to save their allocation each frame.
  struct WorldItem {
    int layer, order;
    const Renderer* renderer;  // one of the two
    const Canvas* canvas;
  };
  mutable std::vector<WorldItem> worldItems_;
  mutable std::vector<const Canvas*> canvases_;
  mutable TextFitter fitter_;
};

}  // namespace engine
