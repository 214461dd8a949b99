#pragma once
// The running application as the game sees it: its version, the platform it runs on, quitting,
// opening links, and the focus changes that pause and resume it.
//
// Quit() asks the current World to quit (its components get OnApplicationQuit). OpenURL() goes to
// a handler the backend installs (the window backend opens the system browser); without one the
// link is only remembered, which is what headless runs and tests look at. Main thread only.
#include <functional>
#include <string>

namespace engine {

class Application {
 public:
  using UrlHandler = std::function<bool(const std::string& url)>;

  static std::string version();
  // "Linux" for the desktop window; the headless backend sets "Headless".
  static const std::string& platform();
  static void SetPlatform(std::string name);

  static void Quit();

  // Opens a link; returns whether the handler opened it (false without a handler).
  static bool OpenURL(const std::string& url);
  static void SetUrlHandler(UrlHandler handler);
  static const std::string& lastOpenedURL();

  // The backend reports focus changes; losing focus pauses the game (OnApplicationPause(true))
  // and regaining it resumes it. Repeated reports of the same state do nothing.
  static void SetFocused(bool focused);
  static bool isFocused();
};

}  // namespace engine
