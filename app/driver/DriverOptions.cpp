/*
 * Reads the arguments in one pass from left to right, each branch checking its own value and
 * storing it in the options. A repeated option overwrites the earlier one, except for the bare
 * script argument, which is accepted once. Checks that involve several options wait until the loop
 * is done, so the order on the command line does not matter to them. After a failure the options
 * may be partly filled and should not be used.
 */
#include "driver/DriverOptions.h"

#include <charconv>
#include <string_view>

#include "game/probe/GameProbe.h"

namespace driver {
namespace {

// Succeeds only when the whole text is one number that fits the type: "12a" stops at the a and
// fails, as do an empty text, a leading space or plus sign, and an overflow. A minus sign is
// accepted for signed types only.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

std::string DriverOptions::Usage(bool windowed) {
  if (windowed)
    return "usage: vantile [--data-dir DIR] [--seed N] [--screen WxH] [--dpi N] [--safe-area TOP,BOTTOM] [--assets DIR] "
           "[--language CODE] [--opened-by-notification ID] [--script SCRIPT|-] [--fast]";
  return "usage: vantile-sim [--data-dir DIR] [--seed N] [--screen WxH] [--dpi N] [--safe-area TOP,BOTTOM] [--assets DIR] "
         "[--language CODE] [--opened-by-notification ID] [--record-audio FILE] SCRIPT|-";
}

// The error text must be empty on entry, because some branches write their message only if none is
// there yet.
bool DriverOptions::Parse(int argc, const char* const* argv, bool windowed, DriverOptions& out, std::string& error) {
  out = DriverOptions{};
  out.windowed = windowed;
  bool haveScript = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Moves the index onto the value, so the loop's own increment then steps past it. The next
    // argument is taken whatever it looks like, which lets "-" follow --script.
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--data-dir") {
      // A missing value has already set its message in the helper; an empty one has not, so it
      // gets its message here.
      if (!value(v) || v.empty()) { if (error.empty()) error = "--data-dir needs a folder"; return false; }
      out.dataDir = v;
    } else if (arg == "--seed") {
      uint64_t seed = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, seed)) { error = "--seed: not a whole number: " + std::string(v); return false; }
      out.seed = seed;
    } else if (arg == "--screen") {
      if (!value(v)) return false;
      // For 1080x1920 the x is at 4, giving "1080" and "1920". A second x fails, as the height
      // must be a number to its end.
      size_t x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w <= 0 ||
          h <= 0 || w > 16384 || h > 16384) {
        error = "--screen: expected WIDTHxHEIGHT, got " + std::string(v);
        return false;
      }
      out.screenWidth = w;
      out.screenHeight = h;
    } else if (arg == "--dpi") {
      if (!value(v)) return false;
      if (!ParseNumber(v, out.dpi) || out.dpi <= 0) { error = "--dpi: expected a positive number, got " + std::string(v); return false; }
    } else if (arg == "--safe-area") {
      if (!value(v)) return false;
      // Only the form and the signs are checked here, since --screen may still follow. The fit is
      // tested after the loop: on a 1920 high screen 1000,919 leaves one pixel and passes, while
      // 1000,920 is refused.
      const size_t comma = v.find(',');
      int top = 0, bottom = 0;
      if (comma == std::string_view::npos || !ParseNumber(v.substr(0, comma), top) ||
          !ParseNumber(v.substr(comma + 1), bottom) || top < 0 || bottom < 0) {
        error = "--safe-area: expected TOP,BOTTOM in whole pixels, got " + std::string(v);
        return false;
      }
      out.safeAreaTop = top;
      out.safeAreaBottom = bottom;
    } else if (arg == "--assets") {
      if (!value(v) || v.empty()) { if (error.empty()) error = "--assets needs a folder"; return false; }
      out.assetsDir = v;
    } else if (arg == "--language") {
      if (!value(v)) return false;
      auto language = Vantile::Probe::GameProbe::NormalizeLanguage(v);
      if (!language) {
        error = "--language: expected one of en, de, es, fr, pt-BR, got " + std::string(v);
        return false;
      }
      // Stores the code the probe returned, not the text as typed.
      out.language = *language;
    } else if (arg == "--opened-by-notification") {
      int id = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, id)) { error = "--opened-by-notification: not a whole number: " + std::string(v); return false; }
      // Being optional, this keeps id 0 distinct from no notification at all.
      out.openedByNotification = id;
    } else if (windowed && arg == "--script") {
      if (!value(v) || v.empty()) { if (error.empty()) error = "--script needs a file or -"; return false; }
      out.script = v;
      haveScript = true;
    } else if (!windowed && arg == "--record-audio") {
      if (!value(v) || v.empty()) { if (error.empty()) error = "--record-audio needs a file"; return false; }
      out.recordAudio = v;
    } else if (windowed && arg == "--fast") {
      out.fast = true;
    } else if (!windowed && (arg == "-" || (!arg.empty() && !arg.starts_with("-"))) && !haveScript) {
      // A second bare argument, or an unknown one starting with a dash, falls through to the error
      // below.
      out.script = arg;
      haveScript = true;
    } else {
      error = "unexpected argument: " + std::string(arg);
      return false;
    }
  }
  // Added in 64 bits: two insets of any size must not wrap round to a sum that seems to fit.
  if (static_cast<int64_t>(out.safeAreaTop) + out.safeAreaBottom >= out.screenHeight) {
    error = "--safe-area: the insets leave nothing of a " + std::to_string(out.screenHeight) + " pixel high screen";
    return false;
  }
  if (!windowed && !haveScript) {
    error = "no script given";
    return false;
  }
  return true;
}

}  // namespace driver
