/*
 * Advances the world one fixed frame per call and moves the mixer on by the matching stretch of
 * sound. Frame runs the world first, then either renders a block into the open recording or skips
 * the same number of samples, so the mixer's position does not depend on whether a recording is
 * made. RecordAudio must come before the first Frame if the file is to hold the whole run; the
 * destructor closes it.
 */
#include "driver/HeadlessPlatform.h"

#include <cmath>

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
    // Set only here, so after building is switched off it keeps the count of the last list built.
    items = frame.items.size();
  }
  engine::Vec2 MeasureText(const std::string& text, float fontSize, bool bold) override {
    // Width goes by bytes, so a multi-byte UTF-8 character counts more than once. Ten bytes in
    // bold at size 20 measure 124 by 23.4.
    return {(bold ? 0.62f : 0.56f) * fontSize * static_cast<float>(text.size()), 1.17f * fontSize};
  }
  int frames = 0;
  size_t items = 0;
  bool build = false;
};

HeadlessPlatform::HeadlessPlatform() : backend_(std::make_unique<CountingBackend>()) {}
HeadlessPlatform::~HeadlessPlatform() {
  if (!recording_.isOpen()) return;
  const int64_t samples = recording_.samplesWritten();
  if (!recording_.Close()) engine::Log::Error("The audio recording could not be finished");
  else
    engine::Log::Info("Audio recording: " + std::to_string(samples) + " samples, " +
                      std::to_string(mixer_.clampedSamples()) + " clamped");
}

bool HeadlessPlatform::RecordAudio(const std::string& path) {
  return recording_.Open(path, platform::SoftwareMixer::kSampleRate);
}

engine::RenderBackend* HeadlessPlatform::renderBackend() { return backend_.get(); }

double HeadlessPlatform::Frame(engine::World& world, EngineWiring& /*wiring*/) {
  platform::HeadlessLoop(world).RunFrames(1);
  // 735 samples a frame at 1/60 s: the sound keeps exact step with the frames.
  const int samples = static_cast<int>(std::lround(platform::HeadlessLoop::kFrameSeconds * platform::SoftwareMixer::kSampleRate));
  if (recording_.isOpen()) {
    // The size is the same every frame, so the member buffer allocates only once.
    block_.resize(static_cast<size_t>(samples));
    mixer_.Render(block_.data(), samples);
    recording_.Write(block_.data(), samples);
  } else {
    mixer_.Skip(samples);
  }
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
