// The command line: the safe-area option (two whole pixel counts that leave part of the screen) and
// vantile-sim's script argument.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "driver/DriverOptions.h"

namespace {

// The two pixel counts are compared only when the parse succeeds; a refused case must give an
// error text instead.
struct SafeAreaCase {
  std::vector<const char*> args;
  bool ok;
  int top, bottom;
};

TEST(DriverOptions, SafeAreaTakesTopAndBottomPixelsThatLeaveSomeScreen) {
  const std::vector<SafeAreaCase> cases = {
      {{"--safe-area", "110,60"}, true, 110, 60},
      {{"--safe-area", "0,0"}, true, 0, 0},
      {{"--screen", "720x1280", "--safe-area", "600,600"}, true, 600, 600},
      {{"--safe-area", "110"}, false, 0, 0},
      {{"--safe-area", "-1,0"}, false, 0, 0},
      {{"--safe-area", "a,b"}, false, 0, 0},
      {{"--safe-area", "10,20,30"}, false, 0, 0},
      {{"--safe-area", "1000,920"}, false, 0, 0},  // nothing left of 1920 pixels
      {{"--safe-area", "2147483647,1"}, false, 0, 0},  // a sum past the largest int leaves nothing either
      {{"--safe-area", "1,2147483647"}, false, 0, 0},
      {{"--safe-area"}, false, 0, 0},
  };
  for (const SafeAreaCase& c : cases) {
    std::vector<const char*> argv = {"vantile-sim"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    argv.push_back("script.vts");
    driver::DriverOptions options;
    std::string error;
    const bool ok = driver::DriverOptions::Parse(static_cast<int>(argv.size()), argv.data(), false, options, error);
    const std::string shown = c.args.size() > 1 ? c.args.back() : "(no value)";
    EXPECT_EQ(ok, c.ok) << shown << ": " << error;
    if (ok && c.ok) {
      EXPECT_EQ(options.safeAreaTop, c.top) << shown;
      EXPECT_EQ(options.safeAreaBottom, c.bottom) << shown;
    } else if (!ok) {
      EXPECT_FALSE(error.empty()) << shown;
    }
  }
}

}  // namespace

// vantile-sim's script is a path or "-"; an empty word names no file, so it is refused at once
// instead of failing later as a script that cannot be read.
TEST(DriverOptions, HeadlessScriptIsAPathOrStandardInput) {
  const std::vector<std::pair<const char*, bool>> cases = {{"script.vts", true}, {"-", true}, {"", false}};
  for (const auto& [script, ok] : cases) {
    const char* argv[] = {"vantile-sim", script};
    driver::DriverOptions options;
    std::string error;
    EXPECT_EQ(driver::DriverOptions::Parse(2, argv, false, options, error), ok) << '"' << script << "\": " << error;
    if (ok) EXPECT_EQ(options.script, script);
    else EXPECT_FALSE(error.empty());
  }
}
