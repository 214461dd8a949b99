// Feeds arbitrary bytes to the command line reader of vantile-sim and vantile: the first byte picks
// the window's form or the headless one, the rest are the arguments, split at zero bytes. Any
// command line must be taken or refused with a message, never a crash; one taken keeps its
// promises: a screen of 1 to 16384 pixels a side, a positive dpi, safe areas that leave part of
// the screen, a shipped language, and a script wherever the headless form needs one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "driver/DriverOptions.h"
#include "game/services/StringTables.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool windowed = (data[0] & 1) != 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> words = {windowed ? "vantile" : "vantile-sim"};
  for (size_t at = 0; at <= rest.size();) {
    const size_t end = std::min(rest.find('\0', at), rest.size());
    words.emplace_back(rest.substr(at, end - at));
    at = end + 1;
  }
  std::vector<const char*> argv;
  for (const auto& w : words) argv.push_back(w.c_str());
  driver::DriverOptions options;
  std::string error;
  const bool taken = driver::DriverOptions::Parse(static_cast<int>(argv.size()), argv.data(), windowed, options, error);
  Check(taken == error.empty());
  if (!taken) return 0;
  Check(options.windowed == windowed);
  Check(options.screenWidth >= 1 && options.screenWidth <= 16384 && options.screenHeight >= 1 &&
        options.screenHeight <= 16384 && options.dpi > 0);
  Check(options.safeAreaTop >= 0 && options.safeAreaBottom >= 0 &&
        options.safeAreaTop + options.safeAreaBottom < options.screenHeight);
  Check(options.language.empty() || Vantile::Localization::StringTables::NormalizeLanguage(options.language) ==
                                        options.language);
  Check(windowed || !options.script.empty());
  Check(!windowed || options.recordAudio.empty());
  return 0;
}
