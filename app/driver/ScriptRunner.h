#pragma once
// Plays a parsed script against the game on a platform and decides the exit status.
//
// Exit status: 0 when the script ran to its end (or to `quit`) and every `expect` held; 1 when an
// `expect` failed or a command could not do its job. A failed `expect` is reported at once on
// standard error and the script goes on, so one run shows every failed check; any other failure
// (a game command the hooks refuse, a file that cannot be written, a screenshot that cannot be
// saved) stops the script there. `launch` runs no frame: after `launch` and `frames 60` the dump
// says frame 60. `touch` only queues the event for the next frame; `key back` queues the back key
// and runs one frame.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "driver/AudioRecorder.h"
#include "driver/DriverPlatform.h"
#include "driver/EngineWiring.h"
#include "driver/GameHooks.h"
#include "driver/RunRecord.h"
#include "driver/Script.h"
#include "driver/ScriptHost.h"
#include "driver/StateDump.h"

namespace driver {

class ScriptRunner : public ScriptHost {
 public:
  ScriptRunner(const DriverOptions& options, uint64_t seed, DriverPlatform& platform, std::unique_ptr<GameHooks> hooks,
               std::ostream& out, std::ostream& err);
  ~ScriptRunner() override;
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  int Run(const Script& script);
  // The window without a script: launch, then frames until the window closes or the game quits.
  int RunInteractive();

  engine::World& world() override { return world_; }
  int RunFrames(int frames) override;
  void SendInput(const engine::InputEvent& event) override;
  StateDump& state() override { return dump_; }
  const DriverOptions& options() const override { return options_; }
  double frameSeconds() const override { return platform_.frameSeconds(); }

  EngineWiring& wiring() { return wiring_; }
  int expectFailures() const { return expectFailures_; }

 private:
  enum class Outcome { Next, Stop, Fail };
  Outcome Execute(const ScriptCommand& c);
  Outcome FromHook(const ScriptCommand& c, const HookResult& result);
  Outcome Launch();
  // Writes the state dump to `path` (standard output when empty); false when the file fails.
  bool WriteDump(const std::string& path);
  void RegisterState();

  DriverOptions options_;
  uint64_t seed_;
  DriverPlatform& platform_;
  std::unique_ptr<GameHooks> hooks_;
  std::ostream& out_;
  std::ostream& err_;
  // Before the world: the world's end still runs the components' hooks, and an audio source's
  // OnDisable stops its voices on this output.
  AudioRecorder audio_;
  engine::World world_;
  EngineWiring wiring_{world_};
  StateDump dump_;
  bool launched_ = false;
  bool closed_ = false;
  int64_t launchFrame_ = 0;
  double launchTime_ = 0;
  int expectFailures_ = 0;
  int logListener_ = -1;
  std::mutex logMutex_;
  bool logSinceLaunch_ = false;  // guarded by logMutex_
  bool keepLog_ = true;          // guarded by logMutex_; off when no script can read the log
  RunRecord logLines_;          // guarded by logMutex_
};

}  // namespace driver
