/*
 * Turns a command line into a finished run and its exit status. The steps go from cheap to costly:
 * options, script text, data folder lock, platform, runner, and each failure returns at once. A
 * bad script is therefore reported before the data folder is locked or a platform is made. The
 * lock is declared before the platform and the runner, so it is destroyed after both and the
 * folder stays held until they are gone.
 */
#include "driver/DriverMain.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "driver/DataFolderLock.h"
#include "driver/EngineWiring.h"
#include "driver/GameHooks.h"
#include "driver/Script.h"
#include "driver/ScriptRunner.h"

namespace driver {
namespace {

bool ReadScript(const std::string& source, std::string& text) {
  if (source == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return !std::cin.bad();
  }
  // A folder opens as a stream that reads nothing, which would run as an empty script.
  std::error_code ec;
  // With an error code this gives false for a missing path instead of throwing, and the failed
  // open below then reports it.
  if (std::filesystem::is_directory(source, ec)) return false;
  std::ifstream file(source, std::ios::binary);
  if (!file) return false;
  std::ostringstream all;
  // An empty file sets the fail bit on this string stream, not on the file, so it still counts as
  // a readable, empty script.
  all << file.rdbuf();
  text = all.str();
  return !file.bad();
}

}  // namespace

int DriverMain(int argc, const char* const* argv, bool windowed, const PlatformFactory& makePlatform,
               const TellPlayer& tellPlayer) {
  DriverOptions options;
  std::string error;
  if (!DriverOptions::Parse(argc, argv, windowed, options, error)) {
    std::cerr << error << '\n' << DriverOptions::Usage(windowed) << '\n';
    return 2;
  }
  std::optional<Script> script;
  if (!options.script.empty()) {
    std::string text;
    if (!ReadScript(options.script, text)) {
      std::cerr << "cannot read script " << options.script << '\n';
      return 2;
    }
    // Included scripts are named from the folder of the script run (the working folder for "-").
    const std::filesystem::path folder =
        options.script == "-" ? std::filesystem::path{} : std::filesystem::path(options.script).parent_path();
    // For a script runs/a.txt, the include b.txt is read from runs/b.txt; an absolute name is used
    // unchanged.
    const Script::IncludeReader readInclude = [folder](const std::string& name, std::string& included) {
      if (name == "-") return false;  // standard input is the script run, never an included one
      const std::filesystem::path path(name);
      return ReadScript(path.is_absolute() ? name : (folder / path).string(), included);
    };
    script = Script::Parse(text, error, false, readInclude);
    if (!script) {
      std::cerr << error << '\n';
      return 2;
    }
  }
  DataFolderLock lock;
  if (!lock.Take(options.dataDir.empty() ? EngineWiring::DefaultDataFolder() : options.dataDir, error)) {
    std::cerr << error << '\n';
    if (tellPlayer) tellPlayer(error);
    return 1;
  }
  // Tests whether a seed was given, not its value, so --seed 0 is kept.
  const uint64_t seed = options.seed.value_or(
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  std::unique_ptr<DriverPlatform> platform = makePlatform(options, error);
  if (!platform) {
    std::cerr << error << '\n';
    return 1;
  }
  ScriptRunner runner(options, seed, *platform, MakeGameHooks(), std::cout, std::cerr);
  // Only the windowed form gets here without a script, since Parse refuses that for the other one.
  return script ? runner.Run(*script) : runner.RunInteractive();
}

}  // namespace driver
