#pragma once
// The headless driver backend: a fixed 1/60 s frame run as fast as the machine allows, frames
// that are counted rather than drawn, and screenshots that are only logged. No draw list is built
// unless asked for (building one costs more than the rest of a frame, and nothing looks at it).
#include <memory>

#include "driver/DriverPlatform.h"

namespace driver {

class HeadlessPlatform : public DriverPlatform {
 public:
  HeadlessPlatform();
  ~HeadlessPlatform() override;

  engine::RenderBackend* renderBackend() override;
  engine::AudioOutput* audioOutput() override { return nullptr; }
  double Frame(engine::World& world, EngineWiring& wiring) override;
  double frameSeconds() const override;
  bool Screenshot(const std::string& path, std::string& error) override;

  // Frames run, whether their draw lists were built or not.
  int framesPresented() const;
  // Builds and counts every frame's draw list from now on (tests that look at what is drawn).
  void SetBuildDrawLists(bool build);
  // Items of the last draw list built; 0 when none is built.
  size_t lastItemCount() const;

 private:
  class CountingBackend;
  std::unique_ptr<CountingBackend> backend_;
};

}  // namespace driver
