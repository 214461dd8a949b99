/*
 * Records the headless platform's mix to a WAV file while ten frames run, then checks the header
 * fields and each sample against the clip that was played. The platform lives in an inner block,
 * so it is destroyed before the file is read back. A second test covers the option parser, which
 * takes a recording path on the headless command line and refuses the option on the windowed one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "driver/DriverOptions.h"
#include "driver/EngineWiring.h"
#include "driver/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/audio/ClipSynth.h"

using namespace driver;

namespace {

// Little-endian, as RIFF stores its numbers. The top byte is widened to unsigned first, since
// shifting it as an int could run into the sign bit.
uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST(HeadlessRecordingTest, EveryFrameAddsItsSamplesOfTheMixToTheFile) {
  engine::Log::SetEchoToStderr(false);
  const auto path = std::filesystem::path(::testing::TempDir()) / ("rec_" + std::to_string(::getpid()) + ".wav");
  const auto click = *platform::ClipSynth::Shared("click");
  {
    HeadlessPlatform platform;
    ASSERT_TRUE(platform.RecordAudio(path.string()));
    engine::World world;
    EngineWiring wiring{world};
    ASSERT_NE(platform.audioOutput()->Play("click", 0.5f, 1, false), 0);
    for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(platform.Frame(world, wiring), 1.0 / 60);
  }
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  // A frame of 1/60 s at 44100 Hz is 735 samples, so 44 + 10 * 735 * 2 = 14744 bytes. Fatal,
  // because the reads below index into them.
  ASSERT_EQ(bytes.size(), 44u + 10 * 735 * 2);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  // The RIFF size leaves out its own first 8 bytes.
  EXPECT_EQ(U32(bytes, 4), 36u + 10 * 735 * 2);
  EXPECT_EQ(U32(bytes, 24), 44100u);  // mono, 16 bits
  EXPECT_EQ(U32(bytes, 40), 10u * 735 * 2);
  // The click at half volume from the first sample, then silence.
  for (size_t i = 0; i < 10 * 735; ++i) {
    const auto q = static_cast<int16_t>(bytes[44 + 2 * i] | (bytes[45 + 2 * i] << 8));
    const float expected = i < click.size() ? 0.5f * click[i] : 0.0f;
    ASSERT_NEAR(q / 32767.0f, expected, 1.5f / 32767) << i;
  }
}

TEST(HeadlessRecordingTest, OnlyTheHeadlessDriverTakesARecordingFile) {
  DriverOptions options;
  std::string error;
  const char* sim[] = {"vantile-sim", "--record-audio", "out.wav", "game.vts"};
  ASSERT_TRUE(DriverOptions::Parse(4, sim, false, options, error)) << error;
  EXPECT_EQ(options.recordAudio, "out.wav");
  const char* bare[] = {"vantile-sim", "game.vts", "--record-audio"};
  EXPECT_FALSE(DriverOptions::Parse(3, bare, false, options, error));
  const char* window[] = {"vantile", "--record-audio", "out.wav"};
  EXPECT_FALSE(DriverOptions::Parse(3, window, true, options, error));
}

}  // namespace
