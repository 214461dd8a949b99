#include "driver/HeadlessPlatform.h"

#include "engine/Log.h"
#include "platform/headless/HeadlessLoop.h"

namespace driver {

// Counts frames and items; measures text with an average glyph width so layout still works.
class HeadlessPlatform::CountingBackend : public engine::RenderBackend {
 public:
  bool WantsFrames() const override { return build; }
  void FrameSkipped() override { ++frames; }
  void Present(const engine::DrawList& frame) override {
    ++frames;
    items = frame.items.size();
  }
  engine::Vec2 MeasureText(const std::string& text, float fontSize, bool bold) override {
    return {(bold ? 0.62f : 0.56f) * fontSize * static_cast<float>(text.size()), 1.17f * fontSize};
  }
  int frames = 0;
  size_t items = 0;
  bool build = false;
};

HeadlessPlatform::HeadlessPlatform() : backend_(std::make_unique<CountingBackend>()) {}
HeadlessPlatform::~HeadlessPlatform() = default;

engine::RenderBackend* HeadlessPlatform::renderBackend() { return backend_.get(); }

double HeadlessPlatform::Frame(engine::World& world, EngineWiring& /*wiring*/) {
  platform::HeadlessLoop(world).RunFrames(1);
  return platform::HeadlessLoop::kFrameSeconds;
}

double HeadlessPlatform::frameSeconds() const { return platform::HeadlessLoop::kFrameSeconds; }

bool HeadlessPlatform::Screenshot(const std::string& path, std::string& /*error*/) {
  engine::Log::Info("screenshot " + path + ": nothing is drawn headless");
  return true;
}

int HeadlessPlatform::framesPresented() const { return backend_->frames; }
void HeadlessPlatform::SetBuildDrawLists(bool build) { backend_->build = build; }
size_t HeadlessPlatform::lastItemCount() const { return backend_->items; }

}  // namespace driver
