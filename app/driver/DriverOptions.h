#pragma once
// The command line shared by vantile-sim and vantile.
#include <cstdint>
#include <optional>
#include <string>

namespace driver {

struct DriverOptions {
  std::string dataDir;             // empty: the user's data folder for the game
  std::optional<uint64_t> seed;    // none: seeded from the clock
  int screenWidth = 1080;
  int screenHeight = 1920;
  int dpi = 420;
  int safeAreaTop = 0;             // pixels the system keeps at the top (a notch) and the bottom
  int safeAreaBottom = 0;          // (a gesture bar): the game lays itself out between them
  std::string assetsDir;           // empty: the assets the build was made with
  std::string language;            // a shipped language code; empty: from the system locale
  std::string script;              // a path, "-" for standard input, empty for none (vantile only)
  bool fast = false;               // vantile: one fixed 1/60 s frame per drawn frame
  std::string recordAudio;         // vantile-sim: a WAV file for the mixer's output of the run
  bool windowed = false;           // set by Parse: vantile's command line rather than vantile-sim's
  std::optional<int> openedByNotification;  // the id of the reminder whose tap started the process

  // Parses argv; `windowed` selects vantile's form (--script, --fast, script optional).
  // On failure returns false with a message for standard error.
  static bool Parse(int argc, const char* const* argv, bool windowed, DriverOptions& out, std::string& error);
  static std::string Usage(bool windowed);
};

}  // namespace driver
