/*
 * Checks how Paths picks its folders: a path set in code comes first, then the environment, then a
 * default. Both the settings and the environment belong to the whole process, so whatever one test
 * leaves behind is seen by the next.
 */
#include "engine/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/TempFolder.h"

using engine::Paths;
namespace fs = std::filesystem;

TEST(PathsTest, PersistentDataPathDefaultsToXdgDataHomeAndIsCreated) {
  testutil::TempFolder tmp;
  const char* home = std::getenv("HOME");
  // Copied at once, because getenv may return null and a later setenv may invalidate its pointer.
  std::string savedHome = home != nullptr ? home : "";
  Paths::SetPersistentDataPath("");
  ::setenv("XDG_DATA_HOME", tmp.path().c_str(), 1);
  EXPECT_EQ(Paths::PersistentDataPath(), tmp.path() + "/vantile");
  EXPECT_TRUE(fs::is_directory(tmp.path() + "/vantile"));
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", tmp.path().c_str(), 1);
  // The answer follows the changed environment, so the default must not be fixed at the first
  // access.
  EXPECT_EQ(Paths::PersistentDataPath(), tmp.path() + "/.local/share/vantile");
  ::setenv("HOME", savedHome.c_str(), 1);
}

TEST(PathsTest, OverrideWinsAndIsCreatedWhenMissing) {
  testutil::TempFolder tmp;
  // Two levels are missing and the path ends in a slash: both levels are created and the slash is
  // dropped from the result.
  Paths::SetPersistentDataPath(tmp.path() + "/deep/data/");
  EXPECT_EQ(Paths::PersistentDataPath(), tmp.path() + "/deep/data");
  EXPECT_TRUE(fs::is_directory(tmp.path() + "/deep/data"));
  Paths::SetPersistentDataPath("");
}

TEST(PathsTest, AssetsPathOrder) {
  testutil::TempFolder tmp;
  ::setenv("VANTILE_ASSETS", (tmp.path() + "/env").c_str(), 1);
  EXPECT_EQ(Paths::AssetsPath(), tmp.path() + "/env");
  Paths::SetAssetsPath(tmp.path() + "/set");
  // The variable is still set here, which proves that the path set in code outranks it.
  EXPECT_EQ(Paths::AssetsPath(), tmp.path() + "/set");
  Paths::SetAssetsPath("");
  ::unsetenv("VANTILE_ASSETS");
  // Without both, the build's own assets folder or the one beside the executable.
  std::string fallback = Paths::AssetsPath();
  // Which fallback applies depends on where the test runs, so either is accepted.
  EXPECT_TRUE(fallback == VANTILE_SOURCE_ASSETS || fallback.ends_with("/assets")) << fallback;
}

TEST(PathsTest, AFolderThatCannotBeCreatedIsReportedOnce) {
  std::vector<std::string> errors;
  engine::Log::SetEchoToStderr(false);
  int id = engine::Log::AddListener([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.push_back(line);
  });
  for (const char* folder : {"/proc/vantile-cannot-be-here", "/proc/vantile-nor-here"}) {
    Paths::SetPersistentDataPath(folder);
    // Folders cannot be made under /proc, but the path is returned all the same. Six accesses to
    // two folders must give two errors, so changing the folder allows a new report.
    for (int access = 0; access < 3; ++access) EXPECT_EQ(Paths::PersistentDataPath(), folder);
  }
  engine::Log::RemoveListener(id);
  engine::Log::SetEchoToStderr(true);
  Paths::SetPersistentDataPath("");
  ASSERT_EQ(errors.size(), 2u);  // one line per folder, not one per access
  EXPECT_NE(errors[0].find("Could not create the data folder '/proc/vantile-cannot-be-here'"), std::string::npos);
  EXPECT_NE(errors[1].find("/proc/vantile-nor-here"), std::string::npos);
}
