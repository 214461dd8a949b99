/*
 * Turns script text into a checked list of commands. Parse hands the text to ParseInto, which
 * splits each line into words, has ParseLine build a command from them and appends it to the
 * script. The helpers throw ParseError on a bad argument, and ParseInto catches it and puts the
 * line number in front. An include line makes ParseInto call itself with the same script and the
 * same launched flag, so the order of commands is checked across included texts too.
 */
#include "driver/Script.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace driver {
namespace {

using Kind = ScriptCommand::Kind;

// Holds a message without a line number, which the argument helpers do not know. ParseInto catches
// it line by line, so it never leaves this file.
struct ParseError {
  std::string message;
};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Splits the line into words, remembering where each word starts so "rest of line" arguments keep
// their own spacing.
struct Words {
  std::vector<std::string> list;
  std::vector<size_t> starts;
  std::string line;

  explicit Words(const std::string& l) : line(l) {
    size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && IsSpace(line[i])) ++i;
      // Blanks at the end of a line leave no word to read; without this an empty one would be
      // added.
      if (i >= line.size()) break;
      size_t start = i;
      while (i < line.size() && !IsSpace(line[i])) ++i;
      list.push_back(line.substr(start, i - start));
      starts.push_back(start);
    }
  }
  size_t size() const { return list.size(); }
  const std::string& operator[](size_t i) const { return list[i]; }
  // Everything after word i, less the one separator that follows it.
  std::string RestAfter(size_t i) const {
    // Only one blank is skipped, so "file write a.txt  hi" with two blanks gives the text " hi".
    // When nothing follows the word, end is the line's length and substr gives an empty string.
    size_t end = starts[i] + list[i].size();
    if (end < line.size() && IsSpace(line[end])) ++end;
    return line.substr(end);
  }
};

// from_chars accepts no leading blank or plus sign and reports overflow in ec. Comparing end with
// the word's end refuses trailing text: "12x" stops at the x. Both min and max are allowed values.
long long Whole(const std::string& word, const char* what, long long min, long long max) {
  long long v = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || end != word.data() + word.size() || word.empty())
    throw ParseError{std::string(what) + ": not a whole number: " + word};
  if (v < min || v > max)
    throw ParseError{std::string(what) + " must be between " + std::to_string(min) + " and " + std::to_string(max) + ": " + word};
  return v;
}

int Int(const std::string& word, const char* what, long min = -2147483647L, long max = 2147483647L) {
  return static_cast<int>(Whole(word, what, min, max));
}

// The last second of the year 9999: far enough for any time stamp a test wants.
constexpr long long kLatestFileSeconds = 253402300799LL;

// Plain decimal only ("1.5", "-2", "3e2"): no hex, no "inf" or "nan", no trailing text, and
// finite. A value meant for a float must be finite as a float too.
double Number(const std::string& word, const char* what, bool asFloat = false) {
  double v = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v, std::chars_format::general);
  const bool whole = !word.empty() && ec == std::errc() && end == word.data() + word.size();
  // With asFloat, 1e39 is refused: it is finite as a double but above the largest float, about
  // 3.4e38, and the callers that pass true cast the result to float.
  if (!whole || !std::isfinite(v) || (asFloat && std::fabs(v) > std::numeric_limits<float>::max()))
    throw ParseError{std::string(what) + ": not a number: " + word};
  return v;
}

// The limits count every word, the verb included, so "drag SLOT X Y" asks for 4. It has to run
// before the arguments are read, since operator[] does not check its index.
void Arity(const Words& w, size_t min, size_t max, const char* usage) {
  if (w.size() < min || w.size() > max) throw ParseError{std::string("usage: ") + usage};
}

std::string FileName(const std::string& name) {
  if (!Script::IsPlainFileName(name))
    throw ParseError{"not a plain file name inside the data folder: " + name};
  return name;
}

// Needs at least one word; ParseInto skips blank lines first. Only the line's own words are
// checked here: whether the command may come at this place is left to ParseInto, which also fills
// in line and text.
ScriptCommand ParseLine(const Words& w) {
  ScriptCommand c;
  const std::string& verb = w[0];
  if (verb == "launch") {
    Arity(w, 1, 1, "launch");
    c.kind = Kind::Launch;
  } else if (verb == "frames") {
    Arity(w, 2, 2, "frames N");
    c.kind = Kind::Frames;
    c.count = Int(w[1], "frames", 0);
  } else if (verb == "wait") {
    Arity(w, 2, 2, "wait SECONDS");
    c.kind = Kind::Wait;
    c.seconds = Number(w[1], "wait");
    if (c.seconds < 0 || c.seconds > 86400) throw ParseError{"wait: seconds must be between 0 and 86400"};
  } else if (verb == "settle") {
    Arity(w, 1, 2, "settle [SECONDS]");
    c.kind = Kind::Settle;
    c.seconds = w.size() == 2 ? Number(w[1], "settle") : Script::kDefaultSettleSeconds;
    if (c.seconds <= 0 || c.seconds > 86400) throw ParseError{"settle: seconds must be above 0 and at most 86400"};
  } else if (verb == "tap") {
    Arity(w, 2, 3, "tap NAME [N]");
    c.kind = Kind::Tap;
    c.name = w[1];
    if (w.size() == 3) c.number = Int(w[2], "tap");
  } else if (verb == "key") {
    Arity(w, 2, 2, "key back");
    if (w[1] != "back") throw ParseError{"unknown key: " + w[1] + " (only back)"};
    c.kind = Kind::KeyBack;
  } else if (verb == "touch") {
    Arity(w, 5, 5, "touch down|move|up FINGER X Y");
    c.kind = Kind::Touch;
    if (w[1] == "down") c.phase = engine::TouchPhase::Began;
    else if (w[1] == "move") c.phase = engine::TouchPhase::Moved;
    else if (w[1] == "up") c.phase = engine::TouchPhase::Ended;
    else throw ParseError{"touch: expected down, move or up, got " + w[1]};
    c.finger = Int(w[2], "touch finger", 0, 9);
    c.x = static_cast<float>(Number(w[3], "touch X", true));
    c.y = static_cast<float>(Number(w[4], "touch Y", true));
  } else if (verb == "drag") {
    Arity(w, 4, 4, "drag SLOT X Y");
    c.kind = Kind::Drag;
    c.slot = Int(w[1], "drag slot", 0, 2);
    c.cellX = Int(w[2], "drag X");
    c.cellY = Int(w[3], "drag Y");
  } else if (verb == "prefs") {
    if (w.size() >= 2 && w[1] == "delete") {
      Arity(w, 3, 3, "prefs delete KEY");
      c.kind = Kind::PrefsDelete;
      c.name = w[2];
    } else if (w.size() >= 2 && w[1] == "set") {
      // An int or float needs exactly five words, so w[4] exists below. A string may run over
      // several words, or be empty when the line ends after "string".
      if (w.size() < 4 || (w[3] != "string" && w.size() != 5))
        throw ParseError{"usage: prefs set KEY int|float|string VALUE"};
      c.kind = Kind::PrefsSet;
      c.name = w[2];
      if (w[3] == "int") {
        c.prefType = PrefType::Int;
        c.intValue = Int(w[4], "prefs int");
        c.value = w[4];
      } else if (w[3] == "float") {
        c.prefType = PrefType::Float;
        c.floatValue = static_cast<float>(Number(w[4], "prefs float", true));
        c.value = w[4];
      } else if (w[3] == "string") {
        c.prefType = PrefType::String;
        c.value = w.RestAfter(3);
      } else {
        throw ParseError{"prefs set: type must be int, float or string, got " + w[3]};
      }
    } else {
      throw ParseError{"usage: prefs set KEY int|float|string VALUE / prefs delete KEY"};
    }
  } else if (verb == "file") {
    if (w.size() >= 2 && w[1] == "write") {
      if (w.size() < 3) throw ParseError{"usage: file write NAME TEXT"};
      c.kind = Kind::FileWrite;
      c.name = FileName(w[2]);
      c.value = w.RestAfter(2);
    } else if (w.size() >= 2 && w[1] == "delete") {
      Arity(w, 3, 3, "file delete NAME");
      c.kind = Kind::FileDelete;
      c.name = FileName(w[2]);
    } else if (w.size() >= 2 && w[1] == "touch") {
      Arity(w, 4, 4, "file touch NAME SECONDS");
      c.kind = Kind::FileTouch;
      c.name = FileName(w[2]);
      c.epochSeconds = Whole(w[3], "file touch SECONDS", 0, kLatestFileSeconds);
    } else {
      throw ParseError{"usage: file write NAME TEXT / file delete NAME / file touch NAME SECONDS"};
    }
  } else if (verb == "debug") {
    if (w.size() >= 2 && w[1] == "board") {
      Arity(w, 6, 6, "debug board X Y SPRITE STATE");
      c.kind = Kind::DebugBoard;
      c.cellX = Int(w[2], "debug board X");
      c.cellY = Int(w[3], "debug board Y");
      c.sprite = Int(w[4], "debug board SPRITE", 0);
      c.state = Int(w[5], "debug board STATE");
    } else if (w.size() >= 2 && w[1] == "clear") {
      Arity(w, 2, 2, "debug clear");
      c.kind = Kind::DebugClear;
    } else if (w.size() >= 2 && w[1] == "tray") {
      Arity(w, 4, 5, "debug tray SLOT NAME [TURNS]");
      c.kind = Kind::DebugTray;
      c.slot = Int(w[2], "debug tray SLOT", 0, 2);
      // The name is kept as written, '#' included; the number check below only refuses entries
      // such as "#" or "#x" and drops its result.
      c.name = w[3];
      // "#N" names entry N of the catalogue: N must be a whole number, as any other count.
      if (c.name[0] == '#') Int(c.name.substr(1), "debug tray entry", 0);
      c.turns = w.size() == 5 ? Int(w[4], "debug tray TURNS", 0) : 0;
    } else {
      throw ParseError{"usage: debug board X Y SPRITE STATE / debug clear / debug tray SLOT NAME [TURNS]"};
    }
  } else if (verb == "bot") {
    Arity(w, 2, 2, "bot MOVES");
    c.kind = Kind::Bot;
    c.count = Int(w[1], "bot moves", 0);
  } else if (verb == "screenshot") {
    Arity(w, 2, 2, "screenshot FILE");
    c.kind = Kind::Screenshot;
    c.name = w[1];
  } else if (verb == "dump") {
    Arity(w, 1, 2, "dump [FILE]");
    c.kind = Kind::Dump;
    if (w.size() == 2) c.name = w[1];
  } else if (verb == "expect") {
    // There is no upper limit because a JSON value may hold blanks, as in [1, 2].
    if (w.size() < 4) throw ParseError{"usage: expect PATH OP VALUE"};
    c.kind = Kind::Expect;
    c.expect.path = w[1];
    auto op = Expectation::ParseOp(w[2]);
    if (!op) throw ParseError{"expect: unknown operator " + w[2] + " (== != < <= > >= contains)"};
    c.expect.op = *op;
    std::string json = w.RestAfter(2);
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value and is
    // reported as a ParseError like other mistakes.
    c.expect.value = nlohmann::json::parse(json, nullptr, false);
    if (c.expect.value.is_discarded()) throw ParseError{"expect: VALUE is not JSON: " + json + " (strings need quotes)"};
  } else if (verb == "quit") {
    Arity(w, 1, 1, "quit");
    c.kind = Kind::Quit;
  } else {
    throw ParseError{"unknown command: " + verb};
  }
  return c;
}

// Commands that fall to the default, such as prefs, file and expect, may stand before launch. A
// new Kind that runs frames or sends input must be listed here, or ParseInto accepts it too early.
bool NeedsLaunch(Kind k) {
  switch (k) {
    case Kind::Frames: case Kind::Wait: case Kind::Settle: case Kind::Tap: case Kind::KeyBack: case Kind::Touch:
    case Kind::Drag: case Kind::DebugBoard: case Kind::DebugClear: case Kind::DebugTray: case Kind::Bot:
      return true;
    default:
      return false;
  }
}

}  // namespace

// A NUL inside the name is refused because a C file call would end the name there.
bool Script::IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

namespace {

// The commands of `text` appended to `script`; false with `error` set on the first bad line.
bool ParseInto(const std::string& text, Script& script, bool& launched, const Script::IncludeReader& readInclude,
               int depth, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline cuts at the newline only, and IsSpace does not count '\r' as a blank, so with CRLF
    // text "launch" would be an unknown command.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Words words(line);
    if (words.size() == 0 || words[0][0] == '#') continue;
    try {
      if (words[0] == "include") {
        Arity(words, 2, 2, "include NAME");
        if (!readInclude) throw ParseError{"include: this script cannot include others"};
        // The outer script has depth 0, so an include line found at depth 8 is refused, which ends
        // a script that includes itself.
        if (depth >= Script::kMaxIncludeDepth) throw ParseError{"include: nested too deep (a script including itself?)"};
        std::string included;
        if (!readInclude(words[1], included)) throw ParseError{"include: cannot read " + words[1]};
        // Taken before the inner call appends to the same list, to mark where the included
        // commands begin. With nested includes the outermost line number wins, as its loop runs
        // last; text keeps the included line.
        const size_t first = script.commands.size();
        std::string inner;
        if (!ParseInto(included, script, launched, readInclude, depth + 1, inner))
          throw ParseError{"include " + words[1] + ": " + inner};
        // Messages at run time point at the include line of this script.
        for (size_t i = first; i < script.commands.size(); ++i) script.commands[i].line = number;
        continue;
      }
      ScriptCommand c = ParseLine(words);
      // Both checks need the flag as earlier lines left it; set any sooner, the first launch would
      // refuse itself.
      if (c.kind == Kind::Launch && launched) throw ParseError{"launch: the application is already launched"};
      if (NeedsLaunch(c.kind) && !launched) throw ParseError{words[0] + " before launch"};
      launched = launched || c.kind == Kind::Launch;
      c.line = number;
      c.text = line;
      script.commands.push_back(std::move(c));
    } catch (const ParseError& e) {
      error = "line " + std::to_string(number) + ": " + e.message;
      return false;
    }
  }
  return true;
}

}  // namespace

// On failure the commands read before the bad line are dropped with the script. With afterLaunch
// the flag starts as true, so "frames 1" may come first and a launch is refused.
std::optional<Script> Script::Parse(const std::string& text, std::string& error, bool afterLaunch,
                                    const IncludeReader& readInclude) {
  Script script;
  bool launched = afterLaunch;
  if (!ParseInto(text, script, launched, readInclude, 0, error)) return std::nullopt;
  return script;
}

}  // namespace driver
