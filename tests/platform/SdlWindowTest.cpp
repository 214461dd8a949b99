#include "platform/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <utility>

using platform::SdlWindow;

namespace {

struct RendererCase {
  const char* name;
  bool forced, headless, graphicsDevice;
  const char* renderDriver;
  bool software;
};

// Every way of reaching the software renderer takes the same path, whoever chose it.
const RendererCase kCases[] = {
    {"no device, nothing named", false, false, false, nullptr, true},
    {"device, nothing named", false, false, true, nullptr, false},
    {"software named, no device", false, false, false, "software", true},
    {"software named beside a device", false, false, true, "software", true},
    {"software named in capitals", false, false, true, "SOFTWARE", true},
    {"opengl named, no device", false, false, false, "opengl", false},
    {"opengl named beside a device", false, false, true, "opengl", false},
    {"forced beside a device", true, false, true, "opengl", true},
    {"offscreen video driver", false, true, true, "opengl", true},
};

TEST(SdlWindowTest, TheSoftwareRendererIsChosenHoweverItIsAskedFor) {
  for (const RendererCase& c : kCases)
    EXPECT_EQ(SdlWindow::UsesSoftwareRenderer(c.forced, c.headless, c.graphicsDevice, c.renderDriver), c.software)
        << c.name;
}

// At the process's end a window is left to the display server only where one owns it and frees
// it, with whatever the window changed, when the connection closes.
TEST(SdlWindowTest, OnlyADisplayServerIsLeftTheWindowAtTheProcesssEnd) {
  const std::pair<const char*, bool> cases[] = {
      {"x11", true},         {"wayland", true},     {"offscreen", false}, {"dummy", false},
      {"KMSDRM", false},     {"emscripten", false}, {"", false},
  };
  for (const auto& [driver, left] : cases) EXPECT_EQ(SdlWindow::ServerTakesBackWindows(driver), left) << driver;
}

}  // namespace
