/*
 * Works out where the game's data and assets live, each from an override or, while that is empty,
 * from the environment as it stands at that call. One mutex guards the overrides shared by the
 * setters and getters, and paths are handed out as copies. Setting a path touches no disk; the
 * data folder is made when it is next asked for.
 */
#include "engine/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct PathState {
  std::mutex mutex;
  std::string persistentOverride;
  std::string assetsOverride;
  // The folder last reported as impossible to create: every file access asks for the folder,
  // and one line says all there is to say.
  std::string reportedMissing;
};

PathState& State() {
  static PathState* state = new PathState();  // read by workers until the process ends
  return *state;
}

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// An empty XDG_DATA_HOME counts as unset. With "data" there and HOME "/home/u", the result is
// "/home/u/.local/share/vantile" and the note is set; with it unset, the note stays untouched.
std::string DefaultPersistentPath(std::string* note) {
  // The XDG rules: a relative XDG_DATA_HOME is ignored, and the home folder is the fallback.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (IsAbsolute(xdg)) return std::string(xdg) + "/vantile";
  std::string why;
  if (xdg != nullptr && xdg[0] != '\0') why = "XDG_DATA_HOME '" + std::string(xdg) + "' is not an absolute path and is ignored; ";
  const char* home = std::getenv("HOME");
  if (IsAbsolute(home)) {
    if (note != nullptr && !why.empty()) *note = why + "the game's data is kept in '" + home + "/.local/share/vantile'";
    return std::string(home) + "/.local/share/vantile";
  }
  why += home == nullptr || home[0] == '\0' ? "HOME is not set; " : "HOME '" + std::string(home) + "' is not an absolute path; ";
  // The home folder of the account, from the system's user database.
  std::string path;
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && IsAbsolute(user->pw_dir))
    path = std::string(user->pw_dir) + "/.local/share/vantile";
  std::error_code ec;
  // If even the working directory cannot be read, this leaves the relative "vantile-data".
  if (path.empty()) path = (fs::current_path(ec) / "vantile-data").string();
  if (note != nullptr) *note = why + "the game's data is kept in '" + path + "'";
  return path;
}

std::string DefaultAssetsPath() {
  const char* env = std::getenv("VANTILE_ASSETS");
  if (env != nullptr && env[0] != '\0') return env;
  std::error_code ec;
#ifdef VANTILE_SOURCE_ASSETS
  // The check lets a build run where its source tree is absent fall through to the executable's
  // folder.
  if (fs::is_directory(VANTILE_SOURCE_ASSETS, ec)) return VANTILE_SOURCE_ASSETS;
#endif
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return (exe.parent_path() / "assets").string();
  return "assets";
}

// "/data//" becomes "/data", "/" stays whole, and an empty path stays empty, which the setters
// need to restore the default.
std::string StripTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string Paths::PersistentDataPath() {
  auto& s = State();
  std::string path;
  {
    std::lock_guard lock(s.mutex);
    path = s.persistentOverride.empty() ? DefaultPersistentPath(nullptr) : s.persistentOverride;
  }
  std::error_code ec;
  if (fs::is_directory(path, ec)) return path;
  fs::create_directories(path, ec);
  bool report = false;
  {
    // Comparing and storing under one lock lets just one of several threads failing on the same
    // path report it. A successful creation clears the memory, so a later failure is logged again.
    std::lock_guard lock(s.mutex);
    report = ec && s.reportedMissing != path;
    s.reportedMissing = ec ? path : std::string();
  }
  if (report) Log::Error("Could not create the data folder '" + path + "': " + ec.message());
  // Returned even when creation failed, so callers must expect their file access to fail.
  return path;
}

std::string Paths::DefaultPersistentDataPath(std::string* note) { return DefaultPersistentPath(note); }

void Paths::SetPersistentDataPath(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.persistentOverride = StripTrailingSlash(path);
}

std::string Paths::AssetsPath() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // The override was stripped when it was set; only the default still needs it.
  return s.assetsOverride.empty() ? StripTrailingSlash(DefaultAssetsPath()) : s.assetsOverride;
}

void Paths::SetAssetsPath(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.assetsOverride = StripTrailingSlash(path);
}

}  // namespace engine
