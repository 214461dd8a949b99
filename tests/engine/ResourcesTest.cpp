/*
 * Checks which relative paths LoadText turns into text and which give nothing but a log line. The
 * fixture builds a small assets tree in a temporary folder and makes it the assets path, a setting
 * that outlives the fixture and so has to be put back in TearDown. The tests then load by path and
 * compare the text, or the levels that a log listener collected.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/TempFolder.h"

using namespace engine;

namespace {

struct ResourcesFixture : ::testing::Test {
  testutil::TempFolder assets;
  testutil::TempFolder outside;
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Paths::SetAssetsPath(assets.path());
    assets.Write("Levels/level_scores.json", "[1,2,3]");
    assets.Write("Levels/Blocks/1.txt", "level one");
    assets.Write("Strings/UI.csv", "key,text");
    assets.Write("plain", "no extension");
  }
  void TearDown() override {
    Paths::SetAssetsPath("");
    Log::SetEchoToStderr(true);
  }
};

}  // namespace

TEST_F(ResourcesFixture, FindsFilesWithOrWithoutTheirExtension) {
  struct Case { const char* path; const char* text; };
  for (Case c : {Case{"Levels/level_scores", "[1,2,3]"}, Case{"Levels/level_scores.json", "[1,2,3]"},
                 Case{"Levels/Blocks/1", "level one"}, Case{"Strings/UI", "key,text"},
                 Case{"plain", "no extension"}}) {
    auto text = Resources::LoadText(c.path);
    ASSERT_TRUE(text.has_value()) << c.path;
    EXPECT_EQ(*text, c.text) << c.path;
  }
}

TEST_F(ResourcesFixture, MissingAndEscapingPathsReadAsNothingWithALogLine) {
  outside.Write("secret.txt", "keep out");
  // Both temporary folders have the same parent, so one step up and back down reaches a file that
  // really exists; only a check of the path can refuse it.
  std::string escape = "../" + std::filesystem::path(outside.path()).filename().string() + "/secret";
  // The link itself lies inside the assets folder, so only resolving it shows that it leads out.
  std::filesystem::create_directory_symlink(outside.path(), assets.path() + "/link");
  struct Case { std::string path; LogLevel level; };
  for (const Case& c : {Case{"Levels/none", LogLevel::Warning}, Case{escape, LogLevel::Error},
                        Case{outside.path() + "/secret.txt", LogLevel::Error}, Case{"", LogLevel::Error},
                        Case{"link/secret", LogLevel::Error}}) {
    std::vector<LogLevel> levels;
    int id = Log::AddListener([&](LogLevel level, const std::string&) { levels.push_back(level); });
    EXPECT_FALSE(Resources::LoadText(c.path).has_value()) << c.path;
    Log::RemoveListener(id);
    // Comparing the whole list also fails on a second log line.
    EXPECT_EQ(levels, std::vector<LogLevel>{c.level}) << c.path;
  }
}
