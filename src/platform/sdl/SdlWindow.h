#pragma once
#include <algorithm>
// The desktop window and its SDL renderer.
//
// The game lays itself out for a logical phone screen (1080x1920 by default); the window shows it
// scaled to fit, letterboxed when the window's shape differs, and is resizable and high-DPI aware.
// With SDL_VIDEODRIVER=offscreen or dummy (or `software`), it uses SDL's software renderer and a
// window of the logical size, so frames can be drawn and saved on a machine with no display.
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

class SdlWindow {
 public:
  struct Options {
    int logicalWidth = 1080;
    int logicalHeight = 1920;
    std::string title = "Vantile";
    bool vsync = true;
    bool software = false;  // force the software renderer
  };

  // Initialises SDL video; throws std::runtime_error when no window can be made.
  explicit SdlWindow(const Options& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  int logicalWidth() const { return logicalWidth_; }
  int logicalHeight() const { return logicalHeight_; }
  // The screen the game lays itself out for, when the window takes another shape.
  void SetLogicalSize(int width, int height) {
    logicalWidth_ = std::max(1, width);
    logicalHeight_ = std::max(1, height);
  }
  // Window size in points (what mouse coordinates use) and in pixels (what the renderer draws).
  void WindowSize(int& width, int& height) const;
  void PixelSize(int& width, int& height) const;
  bool headless() const { return headless_; }  // an offscreen or dummy video driver
  // Leaves the window, its renderer and SDL's video open for the process's end to take back,
  // where a display server owns them (see ServerTakesBackWindows): closing them first made the
  // quit wait for the server to finish showing the last frame, some 3 ms that no one sees.
  // Elsewhere (the browser, a console) the window is closed as ever.
  void LeaveToProcessEnd() { leftToProcessEnd_ = ServerTakesBackWindows(videoDriver_); }
  // Whether the display server behind this video driver frees a client's windows and undoes its
  // settings (a suspended screen saver, say) when the client's connection closes: X11, Wayland.
  static bool ServerTakesBackWindows(const std::string& videoDriver);

  // Whether the window draws with SDL's software renderer: when asked (`forced`), on an offscreen
  // or dummy video driver, when SDL_RENDER_DRIVER (`renderDriver`, null when unset) names it, and
  // with no graphics device unless that setting names another renderer.
  static bool UsesSoftwareRenderer(bool forced, bool headless, bool graphicsDevice, const char* renderDriver);

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int logicalWidth_;
  int logicalHeight_;
  bool headless_ = false;
  std::string videoDriver_;
  bool leftToProcessEnd_ = false;
};

}  // namespace platform
