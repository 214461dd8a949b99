/*
 * Checks which of two save files is reported as the newest, and with which mode flag. Each case
 * writes the files it wants, sets their modification times by hand, starts the check and waits for
 * the workers before looking at what the callback received. The callback must come exactly once,
 * even when neither file exists.
 */
#include "game/persistence/CheckFilePathThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "engine/TempFolder.h"
#include "game/persistence/WorkerCount.h"

namespace {

using Vantile::Util::CheckFilePathThread;
using Vantile::Util::WorkerCount;
namespace fs = std::filesystem;

// The ages count backwards, so the smaller number is the newer file: HexNewer has blocks at 20
// seconds and hex at 10, and expects hex.
struct CheckCase {
  const char* name;
  std::optional<int> blocksAge;  // seconds before now, none for no file
  std::optional<int> hexAge;
  const char* expectedFile;      // "blocks", "hex" or ""
  bool expectedHex;
};

class CheckFilePath : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckFilePath, ReportsTheNewestSaveTiesGoingToHex) {
  testutil::TempFolder folder;
  const std::string blocks = folder.path() + "/BlocksGameState.json";
  const std::string hex = folder.path() + "/HexGameState.json";
  // Both times are derived from this one reading, which makes the SameTime case an exact tie.
  const auto now = fs::file_time_type::clock::now();
  const CheckCase& c = GetParam();
  if (c.blocksAge) {
    folder.Write("BlocksGameState.json", "{}");
    fs::last_write_time(blocks, now - std::chrono::seconds(*c.blocksAge));
  }
  if (c.hexAge) {
    folder.Write("HexGameState.json", "{}");
    fs::last_write_time(hex, now - std::chrono::seconds(*c.hexAge));
  }

  // The callback may run on another thread, so its results are written and read under this lock.
  std::mutex lock;
  int calls = 0;
  // Differs from the empty path expected when there is no save, so an empty report can't be
  // confused with no report.
  std::string path = "unset";
  bool isHex = false;
  CheckFilePathThread::Create(
      [&](const std::string& p, bool h) {
        std::lock_guard<std::mutex> guard(lock);
        ++calls;
        path = p;
        isHex = h;
      },
      blocks, hex)
      ->Start();
  // Start returns without a promise that the check is done; reading the results before this wait
  // would race with it.
  WorkerCount::WaitUntilIdle();

  std::lock_guard<std::mutex> guard(lock);
  EXPECT_EQ(calls, 1);
  const std::string expected = std::string(c.expectedFile) == "blocks" ? blocks
                               : std::string(c.expectedFile) == "hex"  ? hex
                                                                       : "";
  EXPECT_EQ(path, expected);
  EXPECT_EQ(isHex, c.expectedHex);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, CheckFilePath,
    ::testing::Values(CheckCase{"HexNewer", 20, 10, "hex", true}, CheckCase{"BlocksNewer", 10, 20, "blocks", false},
                      CheckCase{"SameTime", 10, 10, "hex", true}, CheckCase{"OnlyBlocks", 10, std::nullopt, "blocks", false},
                      CheckCase{"OnlyHex", std::nullopt, 10, "hex", true},
                      CheckCase{"Neither", std::nullopt, std::nullopt, "", false}),
    [](const ::testing::TestParamInfo<CheckCase>& param) { return std::string(param.param.name); });

// No worker may be counted and no callback made until Start is called on the created object.
TEST(CheckFilePathThread, CreatingDoesNotStartTheCheck) {
  int calls = 0;
  auto check = CheckFilePathThread::Create([&calls](const std::string&, bool) { ++calls; }, "", "");
  EXPECT_EQ(WorkerCount::Running(), 0);
  EXPECT_EQ(calls, 0);
}

}  // namespace
