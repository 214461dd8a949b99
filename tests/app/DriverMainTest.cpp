/*
 * Checks how the driver turns down a bad start and how it reads its command line. The first tests
 * write a script to a temporary folder, run the headless main on it in this process, and compare
 * the exit status and the captured standard error. The last test skips the main and gives argument
 * lists straight to the option parser, once for each of the two executables.
 */
#include "driver/DriverMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "driver/DriverOptions.h"
#include "driver/HeadlessPlatform.h"
#include "engine/Log.h"

using namespace driver;

namespace {

class DriverMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    dir_ = std::filesystem::path(::testing::TempDir()) / ("main_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "data");
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    engine::Log::SetEchoToStderr(true);
  }
  // Runs the headless main on `script`; `err` gets what it wrote to standard error.
  int Main(const std::string& script, std::string& err) {
    // Kept in a named string because argv holds a bare pointer into it until DriverMain returns.
    const std::string data = (dir_ / "data").string();
    const char* argv[] = {"vantile-sim", "--data-dir", data.c_str(), "--seed", "1", script.c_str()};
    ::testing::internal::CaptureStderr();
    const int status = DriverMain(6, argv, false, [](const DriverOptions&, std::string&) {
      return std::unique_ptr<DriverPlatform>(new HeadlessPlatform());
    });
    err = ::testing::internal::GetCapturedStderr();
    return status;
  }

  std::filesystem::path dir_;
};

TEST_F(DriverMainTest, AFolderGivenAsTheScriptCannotBeRead) {
  std::string err;
  EXPECT_EQ(Main(dir_.string(), err), 2);
  EXPECT_NE(err.find("cannot read script"), std::string::npos) << err;
}

TEST_F(DriverMainTest, ABadNumberStopsTheScriptBeforeItRunsWithItsLine) {
  const std::string script = (dir_ / "bad.vts").string();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before Main reads it.
  std::ofstream(script) << "launch\nframes 2\nwait 0x10\n";
  std::string err;
  EXPECT_EQ(Main(script, err), 2);
  EXPECT_NE(err.find("line 3: wait: not a number: 0x10"), std::string::npos) << err;
}

}  // namespace

namespace {

TEST(DriverOptionsTest, BothExecutablesTakeTheReminderThatStartedThem) {
  for (bool windowed : {false, true}) {
    SCOPED_TRACE(windowed ? "vantile" : "vantile-sim");
    DriverOptions options;
    std::string error;
    // The windowed executable gets a flag where the headless one gets its script.
    const char* good[] = {"x", "--opened-by-notification", "1003", windowed ? "--fast" : "script.vts"};
    ASSERT_TRUE(DriverOptions::Parse(4, good, windowed, options, error)) << error;
    EXPECT_EQ(options.openedByNotification, 1003);
    const char* none[] = {"x", windowed ? "--fast" : "script.vts"};
    // The options still hold 1003 from the parse above, so this also shows that Parse clears an
    // earlier value.
    ASSERT_TRUE(DriverOptions::Parse(2, none, windowed, options, error)) << error;
    EXPECT_FALSE(options.openedByNotification.has_value());
    // "12x" shows that leading digits are not enough: the whole value must be a number.
    for (const char* bad : {"ten", "", "12x"}) {
      const char* argv[] = {"x", "--opened-by-notification", bad, "script.vts"};
      EXPECT_FALSE(DriverOptions::Parse(4, argv, windowed, options, error)) << bad;
      EXPECT_NE(error.find("--opened-by-notification"), std::string::npos) << error;
    }
    const char* missing[] = {"x", "--opened-by-notification"};
    EXPECT_FALSE(DriverOptions::Parse(2, missing, windowed, options, error));
    EXPECT_NE(DriverOptions::Usage(windowed).find("--opened-by-notification ID"), std::string::npos);
  }
}

}  // namespace
