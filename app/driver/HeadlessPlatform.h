#pragma once
// The headless driver backend: a fixed 1/60 s frame run as fast as the machine allows, a draw
// list that is counted rather than drawn, and screenshots that are only logged.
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

  int framesPresented() const;
  size_t lastItemCount() const;

 private:
  class CountingBackend;
  std::unique_ptr<CountingBackend> backend_;
};

}  // namespace driver
