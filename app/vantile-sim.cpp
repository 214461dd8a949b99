// The headless driver: runs the game on a fixed 1/60 s frame, as fast as the machine allows.
#include "driver/DriverMain.h"
#include "driver/HeadlessPlatform.h"

int main(int argc, char** argv) {
  return driver::DriverMain(argc, argv, false, [](const driver::DriverOptions& options, std::string& error) {
    auto platform = std::make_unique<driver::HeadlessPlatform>();
    if (!options.recordAudio.empty() && !platform->RecordAudio(options.recordAudio)) {
      error = "--record-audio: cannot write " + options.recordAudio;
      return std::unique_ptr<driver::HeadlessPlatform>();
    }
    return platform;
  });
}
