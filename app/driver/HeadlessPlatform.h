#pragma once
// The headless driver backend: a fixed 1/60 s frame run as fast as the machine allows, frames
// that are counted rather than drawn, and screenshots that are only logged. No draw list is built
// unless asked for (building one costs more than the rest of a frame, and nothing looks at it).
// Sounds go to a software mixer that moves on by one frame's samples after every frame; when the
// run is recorded, those samples are mixed and written to a WAV file, else only counted off.
#include <memory>
#include <string>
#include <vector>

#include "driver/DriverPlatform.h"
#include "platform/audio/SoftwareMixer.h"
#include "platform/audio/WavFileWriter.h"

namespace driver {

class HeadlessPlatform : public DriverPlatform {
 public:
  HeadlessPlatform();
  ~HeadlessPlatform() override;

  // Writes the mixer's output of the whole run to `path` (mono, 16 bits, 44.1 kHz). False when
  // the file cannot be made.
  bool RecordAudio(const std::string& path);

  engine::RenderBackend* renderBackend() override;
  engine::AudioOutput* audioOutput() override { return &mixer_; }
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
  platform::SoftwareMixer mixer_;
  platform::WavFileWriter recording_;
  std::vector<float> block_;
};

}  // namespace driver
