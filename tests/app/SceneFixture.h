#pragma once
// The real game in-process on the headless backend, for tests that play a script and then look
// inside the scene: a fresh data folder per test, the driver's runner and its output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "driver/HeadlessPlatform.h"
#include "driver/ScriptRunner.h"
#include "engine/InputEvent.h"
#include "engine/Log.h"
#include "game/scene/ControlRegistry.h"
#include "app/PlayedTutorials.h"

namespace testutil {

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::path(::testing::TempDir()) /
           (std::string(test->test_suite_name()) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    options_.dataDir = dir_.string();
    Configure(options_);
    runner_.emplace(options_, Seed(), platform_, driver::MakeGameHooks(), out_, err_);
  }
  // The game's random seed; a fixture that plays on several seeds returns its parameter.
  virtual unsigned Seed() const { return 1; }
  // The command line the test plays with (a screen size, a safe area); the default is the driver's.
  virtual void Configure(driver::DriverOptions& /*options*/) {}
  void TearDown() override {
    runner_.reset();
    std::filesystem::remove_all(dir_);
    engine::Log::SetEchoToStderr(true);
  }
  // Plays `text`; a later call goes on from where the last one stopped (after its launch).
  int Run(const std::string& text) {
    std::string error;
    // Before the launch: both tutorials count as played unless the test asked for a first play.
    const std::string played = !launched_ && playedTutorials_ ? kPlayedTutorials : std::string();
    auto script = driver::Script::Parse(played + text, error, launched_);
    if (script)
      for (const auto& c : script->commands) launched_ = launched_ || c.kind == driver::ScriptCommand::Kind::Launch;
    EXPECT_TRUE(script) << error;
    return script ? runner_->Run(*script) : -1;
  }
  // What `tap` does, after a script has launched the game: a press and a release at the visible,
  // topmost control of that name, one frame each. False when no such control is visible.
  bool Tap(const std::string& control) {
    engine::Vec2 at;
    if (!Vantile::Scene::ControlRegistry::FindPressPoint(runner_->world(), control, at)) return false;
    for (auto phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
      engine::InputEvent e;
      e.kind = engine::InputEvent::Kind::Touch;
      e.phase = phase;
      e.position = at;
      runner_->SendInput(e);
      runner_->RunFrames(1);
    }
    return true;
  }

  std::filesystem::path dir_;
  driver::DriverOptions options_;
  driver::HeadlessPlatform platform_;
  std::ostringstream out_, err_;
  std::optional<driver::ScriptRunner> runner_;
  bool launched_ = false;
  bool playedTutorials_ = true;  // false: a fresh install that meets the tutorials
};

}  // namespace testutil
