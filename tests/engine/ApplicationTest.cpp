/*
 * Checks the static Application interface: version and platform strings, focus and quit delivered
 * to components of a world, and URL opening through a replaceable handler. Its state is shared by
 * the whole process, so tests that replace the platform name or the handler put it back before
 * they finish.
 */
#include "engine/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"

using namespace engine;

namespace {

class AppHooks : public Component {
 public:
  // Has to be set before a hook runs, since the hooks write through it without a null check.
  std::vector<std::string>* log = nullptr;

 protected:
  void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { log->push_back("quit"); }
};

}  // namespace

TEST(ApplicationTest, VersionAndPlatform) {
  EXPECT_EQ(Application::version(), VANTILE_VERSION);
  EXPECT_EQ(Application::platform(), "Linux");
  Application::SetPlatform("Headless");
  EXPECT_EQ(Application::platform(), "Headless");
  // Restores the name that the start of this test expects, as it would otherwise leak into later
  // tests.
  Application::SetPlatform("Linux");
}

TEST(ApplicationTest, QuitAndFocusReachTheCurrentWorld) {
  World world;
  std::vector<std::string> log;
  world.CreateGameObject("hooks")->AddComponent<AppHooks>()->log = &log;
  // No world is passed in: the calls find the current one, and losing focus arrives at components
  // as a pause.
  Application::SetFocused(false);
  Application::SetFocused(false);  // the same state again changes nothing
  EXPECT_FALSE(Application::isFocused());
  Application::SetFocused(true);
  Application::Quit();
  EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume", "quit"}));
  EXPECT_TRUE(world.quitRequested());
}

TEST(ApplicationTest, OpenUrlGoesToTheHandlerAndIsRemembered) {
  // With no handler the call reports failure, yet the address is still remembered.
  EXPECT_FALSE(Application::OpenURL("https://example.invalid/a"));
  EXPECT_EQ(Application::lastOpenedURL(), "https://example.invalid/a");
  std::string opened;
  Application::SetUrlHandler([&](const std::string& url) {
    opened = url;
    return true;
  });
  EXPECT_TRUE(Application::OpenURL("https://example.invalid/b"));
  EXPECT_EQ(opened, "https://example.invalid/b");
  EXPECT_EQ(Application::lastOpenedURL(), "https://example.invalid/b");
  // The handler captures the local string by reference, so it must be removed before the string
  // goes out of scope.
  Application::SetUrlHandler(nullptr);
}
