/*
 * Follows logged lines to the listeners, the ring of recent lines, the log file and the crash log.
 * Log keeps its state in static members shared by all tests here, so they compare with a starting
 * value or look at just the newest lines.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/TempFolder.h"

using namespace engine;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct LogFixture : ::testing::Test {
  testutil::TempFolder tmp;
  void SetUp() override { Log::SetEchoToStderr(false); }
  // Runs before tmp is destroyed, so the log settings are changed while the folder object still
  // exists. Listeners are not handled here; each test removes its own.
  void TearDown() override {
    Log::SetEchoToStderr(true);
    Log::SetLogFile("");
    Log::SetCrashLogFile("");
  }
};

}  // namespace

TEST_F(LogFixture, LevelsAreMarkedAndOnlyErrorsAreCounted) {
  int errors = Log::ErrorCount();
  std::vector<std::pair<LogLevel, std::string>> seen;
  int id = Log::AddListener([&](LogLevel level, const std::string& line) { seen.emplace_back(level, line); });
  Log::Info("one");
  Log::Warning("two");
  Log::Error("three");
  Log::RemoveListener(id);
  Log::Info("not heard");
  EXPECT_EQ(seen, (std::vector<std::pair<LogLevel, std::string>>{
                      {LogLevel::Info, "one"}, {LogLevel::Warning, "two"}, {LogLevel::Error, "three"}}));
  EXPECT_EQ(Log::ErrorCount(), errors + 1);
  auto recent = Log::RecentLines();
  ASSERT_GE(recent.size(), 4u);
  // Listeners get the bare text and the level apart, while the ring stores the level as a prefix.
  // Removing the listener does not keep the last line out of the ring.
  EXPECT_EQ(std::vector<std::string>(recent.end() - 4, recent.end()),
            (std::vector<std::string>{"[info] one", "[warning] two", "[error] three", "[info] not heard"}));
}

TEST_F(LogFixture, RingKeepsOnlyTheNewestLines) {
  for (size_t i = 0; i < Log::RingSize + 50; ++i) Log::Info("line " + std::to_string(i));
  auto recent = Log::RecentLines();
  ASSERT_EQ(recent.size(), Log::RingSize);
  EXPECT_EQ(recent.front(), "[info] line 50");
  EXPECT_EQ(recent.back(), "[info] line " + std::to_string(Log::RingSize + 49));
}

TEST_F(LogFixture, CrashLogHoldsTheRingAndLogFileAppendsEveryLine) {
  std::string logFile = tmp.path() + "/game.log";
  std::string crashFile = tmp.path() + "/crash.log";
  tmp.Write("game.log", "earlier run\n");
  Log::SetLogFile(logFile);
  Log::SetCrashLogFile(crashFile);
  Log::Warning("before the crash");
  Log::Error("the last words");
  Log::WriteCrashLog();
  std::string crash = ReadAll(crashFile);
  // The ring may also hold lines from earlier tests, so the crash log is searched, not compared
  // whole.
  EXPECT_NE(crash.find("[warning] before the crash\n[error] the last words\n"), std::string::npos) << crash;
  EXPECT_EQ(ReadAll(logFile), "earlier run\n[warning] before the crash\n[error] the last words\n");
  Log::SetCrashLogFile("");
  std::remove(crashFile.c_str());
  Log::WriteCrashLog();  // no crash file set: nothing is written
  EXPECT_FALSE(std::ifstream(crashFile).good());
}

TEST_F(LogFixture, ListenerMayLogWithoutDeadlock) {
  int depth = 0;
  int id = Log::AddListener([&](LogLevel, const std::string& line) {
    // Info calls this listener again before the outer call returns, so Log must not hold a plain
    // mutex while calling listeners. The nested line is not "outer", which ends the recursion.
    if (line == "outer" && depth++ == 0) Log::Info("inner");
  });
  Log::Info("outer");
  Log::RemoveListener(id);
  auto recent = Log::RecentLines();
  EXPECT_EQ(recent.back(), "[info] inner");
}
