/*
 * Plays commands one at a time: game actions go to the hooks, input goes to the wiring's queue,
 * and preferences and files are changed directly. Frames advance in RunFrames and in the wait
 * loop, where the hooks get their turn before the platform runs each frame. A negative duration
 * from the platform means it has closed, and that flag or the world's own quit request ends both
 * loops and the script. Launch records the frame and time from which the dump counts, and clears
 * the sounds noted before it.
 */
#include "driver/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/Log.h"

namespace driver {

using Kind = ScriptCommand::Kind;

ScriptRunner::ScriptRunner(const DriverOptions& options, uint64_t seed, DriverPlatform& platform,
                           std::unique_ptr<GameHooks> hooks, std::ostream& out, std::ostream& err)
    : options_(options), seed_(seed), platform_(platform), hooks_(std::move(hooks)), out_(out), err_(err),
      audio_(platform.audioOutput()) {
  // The listener captures this object, so it has to be removed before the log members go. The lock
  // covers both flags and the lines together, for messages logged from other threads.
  logListener_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex_);
    // Before launch only problems are kept (a damaged preference store, say): the script may
    // need to see them, while the set-up chatter is no part of the run.
    if (!keepLog_ || (!logSinceLaunch_ && level == engine::LogLevel::Info)) return;
    logLines_.Add(line);
  });
  wiring_.Configure(options_, seed_);
  wiring_.AttachBackends(platform_.renderBackend(), &audio_);
  // Done at construction, not at launch, because dump and expect are also accepted before launch.
  RegisterState();
}

// The body runs before the members are destroyed, so a message logged while the world shuts down
// no longer reaches the lines and mutex, which go first.
ScriptRunner::~ScriptRunner() { engine::Log::RemoveListener(logListener_); }

void ScriptRunner::RegisterState() {
  // Each entry is a function called when the dump is built, so it gives current values. If the
  // frame count was 3 at launch and is now 63, the dump says 60.
  dump_.Set("frame", [this] { return nlohmann::ordered_json(world_.time().frameCount - launchFrame_); });
  dump_.Set("time", [this] { return nlohmann::ordered_json(world_.time().time - launchTime_); });
  dump_.Set("seed", [this] { return nlohmann::ordered_json(seed_); });
  dump_.Set("sounds", [this] { return nlohmann::ordered_json(audio_.played()); });
  dump_.Set("log", [this] {
    std::lock_guard<std::mutex> lock(logMutex_);
    return nlohmann::ordered_json(logLines_.All());
  });
  hooks_->RegisterState(dump_);
}

// The closing frame is not counted, since the break skips the increment: if the platform closes on
// the fourth of ten frames, this returns 3. A frame during which the game asks to quit does count,
// and the loop stops at the next test.
int ScriptRunner::RunFrames(int frames) {
  int run = 0;
  for (; run < frames && !closed_ && !world_.quitRequested(); ++run) {
    hooks_->BeforeFrame(world_);
    if (platform_.Frame(world_, wiring_) < 0) {
      closed_ = true;
      world_.ApplicationQuit();
      break;
    }
  }
  return run;
}

void ScriptRunner::SendInput(const engine::InputEvent& event) { wiring_.Enqueue(event); }

ScriptRunner::Outcome ScriptRunner::Launch() {
  launchFrame_ = world_.time().frameCount;
  launchTime_ = world_.time().time;
  {
    std::lock_guard<std::mutex> lock(logMutex_);
    // Set ahead of the launch hook so that the informational lines it logs are kept; the sounds
    // are cleared before it for the same reason.
    logSinceLaunch_ = true;
  }
  audio_.Clear();
  launched_ = true;
  HookResult r = hooks_->Launch(*this);
  if (!r.ok()) {
    // Printed without a line number because RunInteractive launches too; for a script, Execute
    // adds a second message with the number.
    err_ << "launch: " << r.error << '\n';
    return Outcome::Fail;
  }
  return Outcome::Next;
}

ScriptRunner::Outcome ScriptRunner::FromHook(const ScriptCommand& c, const HookResult& result) {
  if (result.ok()) return Outcome::Next;
  err_ << "line " << c.line << ": " << result.error << '\n';
  return Outcome::Fail;
}

ScriptRunner::Outcome ScriptRunner::Execute(const ScriptCommand& c) {
  auto fail = [&](const std::string& message) {
    err_ << "line " << c.line << ": " << message << '\n';
    return Outcome::Fail;
  };
  switch (c.kind) {
    case Kind::Launch: {
      Outcome o = Launch();
      if (o == Outcome::Fail) err_ << "line " << c.line << ": launch failed\n";
      return o;
    }
    case Kind::Frames:
      RunFrames(c.count);
      return Outcome::Next;
    case Kind::Wait: {
      // Whole frames until the time has passed; at a fixed 1/60 s, `wait 1` is 60 frames.
      double elapsed = 0;
      // The small tolerance absorbs rounding: sixty additions of 1/60 can end just below 1, and
      // without it "wait 1" could run a 61st frame.
      while (elapsed + 1e-6 < c.seconds && !closed_ && !world_.quitRequested()) {
        hooks_->BeforeFrame(world_);
        double d = platform_.Frame(world_, wiring_);
        if (d < 0) {
          closed_ = true;
          world_.ApplicationQuit();
          break;
        }
        elapsed += d;
      }
      return Outcome::Next;
    }
    case Kind::Settle: return FromHook(c, hooks_->Settle(*this, c.seconds));
    case Kind::Tap: return FromHook(c, hooks_->Tap(*this, c.name, c.number));
    case Kind::Drag: return FromHook(c, hooks_->Drag(*this, c.slot, c.cellX, c.cellY));
    case Kind::DebugBoard: return FromHook(c, hooks_->DebugBoard(*this, c.cellX, c.cellY, c.sprite, c.state));
    case Kind::DebugClear: return FromHook(c, hooks_->DebugClear(*this));
    case Kind::DebugTray: return FromHook(c, hooks_->DebugTray(*this, c.slot, c.name, c.turns));
    case Kind::Bot: return FromHook(c, hooks_->Bot(*this, c.count));
    case Kind::KeyBack: {
      engine::InputEvent e;
      e.kind = engine::InputEvent::Kind::Back;
      SendInput(e);
      // The event was queued first, so this frame is the one that receives it.
      RunFrames(1);
      return Outcome::Next;
    }
    case Kind::Touch: {
      engine::InputEvent e;
      e.kind = engine::InputEvent::Kind::Touch;
      e.fingerId = c.finger;
      e.phase = c.phase;
      e.position = {c.x, c.y};
      // No frame runs here, so several touch commands in a row reach the same frame, for example
      // two fingers going down together.
      SendInput(e);
      return Outcome::Next;
    }
    case Kind::PrefsSet:
      if (c.prefType == PrefType::Int) wiring_.PrefsSetInt(c.name, c.intValue);
      else if (c.prefType == PrefType::Float) wiring_.PrefsSetFloat(c.name, c.floatValue);
      else wiring_.PrefsSetString(c.name, c.value);
      return Outcome::Next;
    case Kind::PrefsDelete:
      wiring_.PrefsDelete(c.name);
      return Outcome::Next;
    case Kind::FileWrite: {
      std::filesystem::path path = std::filesystem::path(wiring_.dataFolder()) / c.name;
      std::ofstream file(path, std::ios::binary | std::ios::trunc);
      file << c.value;
      // Closing flushes the buffer, so a write error may show up just now; testing the stream
      // afterwards also catches a file that never opened.
      file.close();
      if (!file) return fail("file write: cannot write " + path.string());
      return Outcome::Next;
    }
    case Kind::FileDelete: {
      // Removing a file that does not exist sets no error, so this command succeeds when there is
      // nothing to delete.
      std::error_code ec;
      std::filesystem::remove(std::filesystem::path(wiring_.dataFolder()) / c.name, ec);
      if (ec) return fail("file delete " + c.name + ": " + ec.message());
      return Outcome::Next;
    }
    case Kind::FileTouch: {
      // Two writes within one clock tick share a time stamp; scripts that test "the newer file"
      // set the times themselves.
      const std::filesystem::path path = std::filesystem::path(wiring_.dataFolder()) / c.name;
      const auto when = std::chrono::sys_seconds(std::chrono::seconds(c.epochSeconds));
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
      // The browser build's libc++ has no file_clock::from_sys; its file clock counts from 1970.
      const auto fileWhen = std::filesystem::file_time_type(
          std::chrono::duration_cast<std::filesystem::file_time_type::duration>(when.time_since_epoch()));
#else
      // The file clock may count from another starting point than the system clock, so the time
      // has to be converted, not copied.
      const auto fileWhen = std::chrono::file_clock::from_sys(when);
#endif
      std::error_code ec;
      // Unlike the shell command of that name, this creates nothing: a missing file is an error.
      std::filesystem::last_write_time(path, fileWhen, ec);
      if (ec) return fail("file touch " + c.name + ": " + ec.message());
      return Outcome::Next;
    }
    case Kind::Screenshot: {
      std::string error;
      if (!platform_.Screenshot(c.name, error)) return fail("screenshot " + c.name + ": " + error);
      return Outcome::Next;
    }
    case Kind::Dump: {
      return WriteDump(c.name) ? Outcome::Next : fail("dump: cannot write " + c.name);
    }
    case Kind::Expect: {
      // The dump is built afresh for each check, so it shows what the command before it left
      // behind. A failure is counted and becomes exit status 1 at the end of Run.
      if (auto failure = c.expect.Check(dump_.Build())) {
        ++expectFailures_;
        err_ << "line " << c.line << ": " << *failure << '\n';
      }
      return Outcome::Next;
    }
    case Kind::Quit:
      world_.ApplicationQuit();
      // Stop ends the script without the log message that Run writes when the game quits by
      // itself.
      return Outcome::Stop;
  }
  return Outcome::Next;
}

bool ScriptRunner::WriteDump(const std::string& path) {
  const std::string line = dump_.Line();
  // A dump of a long run is megabytes of scratch (every line and event since launch, twice
  // over), freed by now: hand it back before the file appears, rather than leave the process as
  // large as its largest dump.
#ifdef __GLIBC__
  malloc_trim(0);
#endif
  if (path.empty()) {
    // endl also flushes, so a program reading the output gets the line at once.
    out_ << line << std::endl;
    return true;
  }
  std::ofstream file(path, std::ios::trunc);
  file << line << '\n';
  file.close();
  return static_cast<bool>(file);
}

int ScriptRunner::Run(const Script& script) {
  for (const auto& c : script.commands) {
    // Tested before each command. An early quit is no failure in itself: the remaining lines,
    // expects included, are skipped, and the status depends on the checks made so far.
    if (closed_ || world_.quitRequested()) {
      engine::Log::Info("The application quit before line " + std::to_string(c.line) + "; the script ends there");
      break;
    }
    Outcome o = Execute(c);
    if (o == Outcome::Fail) return 1;
    if (o == Outcome::Stop) break;
  }
  // The count is not reset between calls, so when a game is played in parts on one runner, a
  // failed check in an earlier part also makes later parts return 1.
  if (expectFailures_ > 0) {
    err_ << expectFailures_ << (expectFailures_ == 1 ? " expectation" : " expectations") << " failed\n";
    return 1;
  }
  return 0;
}

int ScriptRunner::RunInteractive() {
  if (Launch() == Outcome::Fail) return 1;
  // Played by hand, no dump is ever taken: keep no history for one.
  {
    std::lock_guard<std::mutex> lock(logMutex_);
    // The listener stays registered but now returns at once; the lines kept during launch are
    // dropped with the next statement.
    keepLog_ = false;
    logLines_.Clear();
  }
  audio_.StopNoting();
  hooks_->StopKeepingHistory();
  while (!closed_ && !world_.quitRequested()) RunFrames(1);
  return 0;
}

}  // namespace driver
