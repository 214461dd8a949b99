#pragma once
// Draws the demo scene: gathers every DemoDrawable in creation order into a draw list and hands
// it to the render backend each frame, with a ring under each finger that is down.
#include <map>

#include "engine/DrawList.h"
#include "engine/InputEvent.h"
#include "engine/System.h"

namespace driver {

class DemoRenderSystem : public engine::System {
 public:
  void SetBackend(engine::RenderBackend* backend) { backend_ = backend; }
  void SetScreen(int width, int height) { width_ = width; height_ = height; }
  void OnTouch(const engine::InputEvent& event);
  // The frame as it would be drawn now.
  engine::DrawList BuildFrame(engine::World& world) const;
  int framesDrawn() const { return framesDrawn_; }

  void OnDraw(engine::World& world) override;

 private:
  engine::RenderBackend* backend_ = nullptr;
  int width_ = 1080;
  int height_ = 1920;
  int framesDrawn_ = 0;
  std::map<int, engine::Vec2> fingers_;
};

}  // namespace driver
