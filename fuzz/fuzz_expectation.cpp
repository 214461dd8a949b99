// Feeds arbitrary `expect` checks through the script reader and runs them against a state.
// Input: the first line is "PATH OP VALUE" as a script writes it after `expect`; the second line
// is any text, put into the state's "errors" list the way a logged line gets there (log lines
// carry whatever bytes a bad file or name held); the rest is the state as JSON, or a small
// state like the driver's dump when it does not parse as an object.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "driver/Expectation.h"
#include "driver/Script.h"

namespace {

using nlohmann::ordered_json;

const ordered_json& SampleState() {
  static const ordered_json state = ordered_json::parse(R"({"screen":"gameplay","mode":"blocks",
    "tray":[{"name":"L3","cells":[[0,0],[1,0]]},null,{"name":"I2"}],"score":12,"level":1,
    "board":{"cells":["0_0_1_0"]},"panels":{"main":false,"pause":true},"events":["a","b"],
    "errors":[],"theme":{"skin":0,"light":true},"ratio":0.5})");
  return state;
}

// The next line of `rest`, taken off its front.
std::string_view TakeLine(std::string_view& rest) {
  const size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string_view check = TakeLine(rest);
  const std::string_view logged = TakeLine(rest);

  std::string error;
  const auto script = driver::Script::Parse("expect " + std::string(check), error);
  if (!script || script->commands.empty()) return 0;

  ordered_json state = ordered_json::parse(rest.begin(), rest.end(), nullptr, false);
  if (state.is_discarded() || !state.is_object()) state = SampleState();
  if (!logged.empty()) state["errors"] = ordered_json::array({std::string(logged)});

  (void)script->commands.front().expect.Check(state);
  return 0;
}
