/*
 * Holds the application's state once per process and passes quit requests and focus changes on to
 * the current World. Without a world, a quit is only logged and a focus change is only stored.
 */
#include "engine/Application.h"

#include <utility>

#include "engine/Log.h"
#include "engine/World.h"

#ifndef VANTILE_VERSION
#define VANTILE_VERSION "0.0.0"
#endif

namespace engine {
namespace {

struct AppState {
  std::string platform = "Linux";
  Application::UrlHandler urlHandler;
  std::string lastUrl;
  bool focused = true;
};

// Built on the first call, so it is ready even for code that runs during static initialization.
AppState& State() {
  static AppState state;
  return state;
}

}  // namespace

std::string Application::version() { return VANTILE_VERSION; }

const std::string& Application::platform() { return State().platform; }

void Application::SetPlatform(std::string name) { State().platform = std::move(name); }

void Application::Quit() {
  if (World* world = World::Current()) {
    world->ApplicationQuit();
  } else {
    Log::Warning("Application::Quit called with no world running");
  }
}

bool Application::OpenURL(const std::string& url) {
  auto& s = State();
  // Stored before the handler is looked at, so the link is remembered even when opening it fails.
  s.lastUrl = url;
  if (!s.urlHandler) {
    Log::Info("Open link: " + url);
    return false;
  }
  bool opened = s.urlHandler(url);
  if (!opened) Log::Warning("Could not open link: " + url);
  return opened;
}

void Application::SetUrlHandler(UrlHandler handler) { State().urlHandler = std::move(handler); }

const std::string& Application::lastOpenedURL() { return State().lastUrl; }

void Application::SetFocused(bool focused) {
  auto& s = State();
  if (s.focused == focused) return;
  // Stored before the world is told, so pause callbacks that ask isFocused() get the new value.
  s.focused = focused;
  if (World* world = World::Current()) world->ApplicationPause(!focused);
}

bool Application::isFocused() { return State().focused; }

}  // namespace engine
