#pragma once
// A test world on the fixed frame clock with a preference store of its own in a fresh folder.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/TempFolder.h"
#include "game/board/GridManagerScript.h"
#include "platform/headless/HeadlessLoop.h"

namespace testutil {

struct PrefsFixture : ::testing::Test {
  TempFolder folder;
  engine::World world;
  platform::HeadlessLoop loop{world};

  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    engine::Paths::SetPersistentDataPath(folder.path());
    engine::PlayerPrefs::Reopen();
  }
  void TearDown() override {
    engine::PlayerPrefs::Close();
    engine::Paths::SetPersistentDataPath("");
  }
  // Log lines written while `fn` runs.
  template <class F>
  std::vector<std::string> LinesDuring(F&& fn) {
    std::vector<std::string> lines;
    int id = engine::Log::AddListener([&lines](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    fn();
    engine::Log::RemoveListener(id);
    return lines;
  }
};

}  // namespace testutil
