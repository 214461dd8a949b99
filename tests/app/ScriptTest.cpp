/*
 * Checks how script text is turned into a list of commands, without running any of them. Parsing
 * either yields the commands in order, each with its fields and line, or yields nothing and fills
 * an error text that starts with the line at fault. The tests cover refused input, one sample of
 * accepted commands, scripts that continue a launched game, and includes read through a callback.
 * The callback here serves texts from a map, so no files are touched.
 */
#include "driver/Script.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using driver::Script;
using driver::ScriptCommand;

namespace {

TEST(ScriptTest, RejectsBadScriptsWithTheLineNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"launch\n\n# a comment\nfly away\n", "line 4: unknown command: fly"},
      {"launch\nframes ten\n", "line 2: frames: not a whole number: ten"},
      {"launch\nframes -1\n", "line 2: frames must be between 0"},
      {"launch\nframes 1.5\n", "line 2: frames: not a whole number"},
      {"launch\nwait soon\n", "line 2: wait: not a number"},
      {"launch\ntouch press 0 1 2\n", "line 2: touch: expected down, move or up"},
      {"launch\ntouch down 0 1\n", "line 2: usage: touch"},
      {"launch\ndrag 3 0 0\n", "line 2: drag slot must be between 0 and 2"},
      {"launch\nkey home\n", "line 2: unknown key: home"},
      {"prefs set Volume double 1\n", "line 1: prefs set: type must be"},
      {"prefs set Level int 1.5\n", "line 1: prefs int: not a whole number"},
      {"file write ../escape text\n", "line 1: not a plain file name"},
      {"file delete sub/file\n", "line 1: not a plain file name"},
      {"file delete ..\n", "line 1: not a plain file name"},
      {"launch\nexpect score === 3\n", "line 2: expect: unknown operator ==="},
      {"launch\nexpect screen == main\n", "line 2: expect: VALUE is not JSON"},
      {"frames 3\n", "line 1: frames before launch"},
      {"tap pause\n", "line 1: tap before launch"},
      {"launch\nlaunch\n", "line 2: launch: the application is already launched"},
      {"launch\nsettle 0\n", "line 2: settle: seconds must be above 0"},
      {"launch\ndebug tray 0\n", "line 2: usage: debug tray"},
      {"launch\ndebug board 1 2 three 0\n", "line 2: debug board SPRITE: not a whole number"},
      {"launch\nbot\n", "line 2: usage: bot MOVES"},
      // Numbers are read whole and strictly: no trailing text, no hex, nothing beyond a float.
      {"launch\ndebug tray 0 #1abc\n", "line 2: debug tray entry: not a whole number: 1abc"},
      {"launch\ndebug tray 0 #-1\n", "line 2: debug tray entry must be between 0"},
      {"launch\ndebug tray 0 #\n", "line 2: debug tray entry: not a whole number"},
      {"launch\ndebug tray 0 Line2 -1\n", "line 2: debug tray TURNS must be between 0"},
      {"launch\nwait 0x10\n", "line 2: wait: not a number: 0x10"},
      {"launch\nwait inf\n", "line 2: wait: not a number: inf"},
      {"launch\nsettle 1e999\n", "line 2: settle: not a number: 1e999"},
      {"prefs set K float 1e300\n", "line 1: prefs float: not a number: 1e300"},
      {"prefs set K float nan\n", "line 1: prefs float: not a number: nan"},
      {"prefs set K float 0.5f\n", "line 1: prefs float: not a number: 0.5f"},
      {"launch\ntouch down 0 1e39 5\n", "line 2: touch X: not a number: 1e39"},
      {"file touch a.json\n", "line 1: usage: file touch NAME SECONDS"},
      {"file touch a.json 1.5\n", "line 1: file touch SECONDS: not a whole number"},
      {"file touch a.json -1\n", "line 1: file touch SECONDS must be between 0"},
      {"file touch ../a.json 1\n", "line 1: not a plain file name"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Script::Parse(c.text, error).has_value()) << c.text;
    // Asks only that the message starts with the expected text, so an entry may stop before
    // details such as the upper end of a range.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << "script: " << c.text << "\nerror: " << error;
  }
}

TEST(ScriptTest, ParsesEveryCommandOfTheContract) {
  // One command on each line and no blanks, so command i stands on line i + 1. The first line ends
  // in CR LF and has two spaces before its value, to show that just one space is taken as the
  // separator. The prefs and file commands stand before the launch.
  const char* text =
      "prefs set Name string  two words\r\n"
      "prefs set Level int 7\n"
      "prefs set Volume float 0.5\n"
      "prefs delete Old\n"
      "file write save.json {\"a\": [1, 2]}\n"
      "file delete save.json\n"
      "file touch save.json 1700000000\n"
      "launch\n"
      "frames 60\n"
      "wait 1.5\n"
      "settle\n"
      "settle 5\n"
      "tap rotate 2\n"
      "tap pause\n"
      "key back\n"
      "touch down 0 540 960.5\n"
      "touch move 0 541 961\n"
      "touch up 0 541 961\n"
      "drag 1 4 5\n"
      "debug board 3 4 2 1\n"
      "debug clear\n"
      "debug tray 2 #3 1\n"
      "bot 10\n"
      "screenshot out.png\n"
      "dump\n"
      "dump state.json\n"
      "expect tray.0.name == \"L3\"\n"
      "expect panels contains \"pause\"\n"
      "quit\n";
  std::string error;
  auto script = Script::Parse(text, error);
  ASSERT_TRUE(script.has_value()) << error;
  const auto& c = script->commands;
  // The count is asserted because the checks below index the list directly and would read past its
  // end if a command were lost.
  ASSERT_EQ(c.size(), 29u);
  using K = ScriptCommand::Kind;
  EXPECT_EQ(c[0].kind, K::PrefsSet);
  EXPECT_EQ(c[0].value, " two words");  // the rest of the line, less one separator and the CR
  EXPECT_EQ(c[1].intValue, 7);
  EXPECT_FLOAT_EQ(c[2].floatValue, 0.5f);
  EXPECT_EQ(c[4].value, "{\"a\": [1, 2]}");
  EXPECT_EQ(c[6].kind, K::FileTouch);
  EXPECT_EQ(c[6].epochSeconds, 1700000000);
  EXPECT_EQ(c[8].count, 60);
  EXPECT_DOUBLE_EQ(c[9].seconds, 1.5);
  // A settle without a number takes the parser's default limit.
  EXPECT_DOUBLE_EQ(c[10].seconds, Script::kDefaultSettleSeconds);
  // The number after a tap is optional: "tap rotate 2" carries 2, and "tap pause" leaves it unset
  // rather than zero.
  EXPECT_EQ(c[12].name, "rotate");
  EXPECT_EQ(c[12].number, 2);
  EXPECT_FALSE(c[13].number.has_value());
  // The script's words map onto the engine's touch phases: down is Began and up is Ended.
  EXPECT_EQ(c[15].phase, engine::TouchPhase::Began);
  EXPECT_FLOAT_EQ(c[15].y, 960.5f);
  EXPECT_EQ(c[17].phase, engine::TouchPhase::Ended);
  EXPECT_EQ(c[18].slot, 1);
  EXPECT_EQ(c[18].cellY, 5);
  // The leading # stays in the name, which is how an entry given by number remains distinct from
  // one given by name.
  EXPECT_EQ(c[21].name, "#3");
  EXPECT_EQ(c[21].turns, 1);
  // A dump without a file name is accepted and leaves the name empty.
  EXPECT_TRUE(c[24].name.empty());
  EXPECT_EQ(c[25].name, "state.json");
  EXPECT_EQ(c[26].expect.value, "L3");
  EXPECT_EQ(c[26].line, 27);
  EXPECT_EQ(c[28].kind, K::Quit);
}


TEST(ScriptTest, AScriptThatGoesOnFromALaunchedOneNeedsNoLaunchAndTakesNone) {
  std::string error;
  // The third argument says the game is already launched. It lifts the rule that tap and settle
  // need a launch first, and in return a launch is refused as a second one.
  auto more = Script::Parse("tap pause\nsettle\n", error, true);
  ASSERT_TRUE(more) << error;
  EXPECT_EQ(more->commands.size(), 2u);
  EXPECT_FALSE(Script::Parse("launch\n", error, true));
  EXPECT_EQ(error, "line 1: launch: the application is already launched");
}

// `include NAME` puts the named script's commands in its place, checked as if written there.
TEST(ScriptTest, IncludeReadsAnotherScriptInPlace) {
  const std::map<std::string, std::string> files{
      {"setup.vts", "prefs set PlayedTutorial int 1\nlaunch\n"},
      {"board.vts", "# a comment\ndebug board 0 0 1 0\ninclude tray.vts\n"},
      {"tray.vts", "debug tray 0 Single\n"},
      {"bad.vts", "settle\nfly away\n"},
      {"self.vts", "include self.vts\n"},
      {"early.vts", "settle\n"},
  };
  // Returns false for a name it does not know, which the parser reports as a script it cannot
  // read; otherwise it fills the text and returns true.
  const Script::IncludeReader reader = [&files](const std::string& name, std::string& text) {
    auto it = files.find(name);
    if (it == files.end()) return false;
    text = it->second;
    return true;
  };
  std::string error;
  auto script = Script::Parse("include setup.vts\nsettle\ninclude board.vts\nquit\n", error, false, reader);
  ASSERT_TRUE(script) << error;
  using Kind = ScriptCommand::Kind;
  std::vector<Kind> kinds;
  std::vector<int> lines;
  for (const auto& c : script->commands) {
    kinds.push_back(c.kind);
    lines.push_back(c.line);
  }
  // Six commands come out of three files: the includes and the comment leave none of their own,
  // and the tray command sits where the nested include stood.
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PrefsSet, Kind::Launch, Kind::Settle, Kind::DebugBoard, Kind::DebugTray,
                                      Kind::Quit}));
  // Each command carries the line of the outermost script that brought it in: both from setup.vts
  // get 1, and the board and tray commands get 3 although the tray came through a second include.
  EXPECT_EQ(lines, (std::vector<int>{1, 1, 2, 3, 3, 4}));

  struct Case {
    std::string text;
    std::string error;
  };
  // Errors inside an included script name both places, the include line and then the line within.
  // The launch rule runs across files: early.vts fails because nothing launched before it, and
  // setup.vts because its launch would be the second. A script that includes itself is stopped by
  // a depth limit.
  const Case cases[] = {
      {"launch\ninclude bad.vts\n", "line 2: include bad.vts: line 2: unknown command: fly"},
      {"launch\ninclude missing.vts\n", "line 2: include: cannot read missing.vts"},
      {"launch\ninclude self.vts\n", "nested too deep"},
      {"include early.vts\n", "line 1: include early.vts: line 1: settle before launch"},
      {"launch\ninclude\n", "line 2: "},
      {"launch\ninclude setup.vts\n", "launch: the application is already launched"},
  };
  for (const Case& c : cases) {
    std::string e;
    EXPECT_FALSE(Script::Parse(c.text, e, false, reader)) << c.text;
    // Searches anywhere in the message, since nested includes put their own prefixes before the
    // part that matters.
    EXPECT_NE(e.find(c.error), std::string::npos) << c.text << " gave " << e;
  }
  // Without a reader the include is refused, even for a name the map holds.
  std::string noReader;
  EXPECT_FALSE(Script::Parse("launch\ninclude tray.vts\n", noReader));
  EXPECT_NE(noReader.find("line 2: include: this script cannot include others"), std::string::npos) << noReader;
}

}  // namespace
