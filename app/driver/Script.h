#pragma once
// A driver script, read and checked as a whole before anything runs.
//
// One command a line; blank lines and lines starting with '#' are skipped. A script with an
// unknown command, a bad argument, or a command in the wrong place (anything that runs frames or
// input before `launch`, a second `launch`) is rejected with "line N: ..." so no half of it runs.
// `include NAME` reads another script in its place (shared set-ups of several scripts).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "driver/Expectation.h"
#include "engine/InputEvent.h"

namespace driver {

enum class PrefType { Int, Float, String };

struct ScriptCommand {
  enum class Kind {
    Launch, Frames, Wait, Settle, Tap, KeyBack, Touch, Drag, PrefsSet, PrefsDelete, FileWrite, FileDelete,
    FileTouch,
    DebugBoard, DebugClear, DebugTray, Bot, Screenshot, Dump, Expect, Quit
  };
  Kind kind = Kind::Launch;
  int line = 0;
  std::string text;      // the line as written, for messages
  int count = 0;         // frames N, bot MOVES
  double seconds = 0;    // wait S, settle [S]
  std::string name;      // tap NAME, prefs KEY, file NAME, debug tray NAME, screenshot/dump FILE
  std::optional<int> number;  // tap NAME [N]
  engine::TouchPhase phase = engine::TouchPhase::Began;
  int finger = 0;
  float x = 0, y = 0;    // touch position in screen pixels
  int slot = 0;          // drag SLOT, debug tray SLOT
  int cellX = 0, cellY = 0, sprite = 0, state = 0, turns = 0;
  PrefType prefType = PrefType::Int;
  int intValue = 0;
  float floatValue = 0;
  std::string value;     // prefs string value, file text
  long long epochSeconds = 0;  // file touch: the last-write time, seconds after the epoch (UTC)
  Expectation expect;
};

struct Script {
  std::vector<ScriptCommand> commands;

  static constexpr double kDefaultSettleSeconds = 30;

  // Reads the script that an `include NAME` line names; false when it cannot be read.
  using IncludeReader = std::function<bool(const std::string& name, std::string& text)>;
  static constexpr int kMaxIncludeDepth = 8;

  // Parses a whole script; on failure returns nullopt and sets `error` to "line N: ...".
  // With `afterLaunch` the script goes on from one that launched the application (tests that
  // play a game in parts and look at the state between them). `include NAME` puts the commands
  // of script NAME (read by `readInclude`) in its place, checked as if written there; an error
  // inside reads "line N: include NAME: line M: ...". Without a reader, include is refused.
  static std::optional<Script> Parse(const std::string& text, std::string& error, bool afterLaunch = false,
                                     const IncludeReader& readInclude = {});
  // A data-folder file name: plain, no path separators, not "." or "..".
  static bool IsPlainFileName(const std::string& name);
};

}  // namespace driver
