/*
 * Touch events keep a map of the fingers that are down, and each draw builds a new list from the
 * demo drawables followed by one ring per finger. BuildFrame leaves the system's own state alone,
 * so a frame can be inspected without being presented or counted.
 */
#include "driver/DemoRenderSystem.h"

#include "driver/DemoDrawable.h"
#include "engine/World.h"

namespace driver {

void DemoRenderSystem::OnTouch(const engine::InputEvent& event) {
  if (event.kind != engine::InputEvent::Kind::Touch) return;
  // A canceled touch must drop its finger as well, or its ring would stay on screen. Other phases
  // add the finger or move it.
  if (event.phase == engine::TouchPhase::Ended || event.phase == engine::TouchPhase::Canceled)
    fingers_.erase(event.fingerId);
  else
    fingers_[event.fingerId] = event.position;
}

engine::DrawList DemoRenderSystem::BuildFrame(engine::World& world) const {
  engine::DrawList frame;
  frame.clearColor = engine::Color::Hex(0x1B2A4A);
  frame.screenWidth = width_;
  frame.screenHeight = height_;
  for (auto* drawable : world.FindObjectsOfType<DemoDrawable>()) frame.items.push_back(drawable->Item());
  // Built on first use and shared by all rings, which differ only in their position.
  static const auto ring = [] {
    auto s = std::make_shared<engine::Sprite>();
    s->shape = engine::SpriteShape::RingRect;
    s->cornerRadius = 0.5f;
    s->strokeWidth = 0.12f;
    return s;
  }();
  for (const auto& [finger, pos] : fingers_) {
    engine::DrawItem item;
    item.sprite = ring;
    item.center = pos;
    item.size = {120, 120};
    item.color = engine::Color(1, 1, 1, 0.8f);
    frame.items.push_back(item);
  }
  return frame;
}

void DemoRenderSystem::OnDraw(engine::World& world) {
  // Without a backend no list is built and the frame is not counted.
  if (backend_ == nullptr) return;
  backend_->Present(BuildFrame(world));
  ++framesDrawn_;
}

}  // namespace driver
