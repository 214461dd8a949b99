// Feeds arbitrary bytes to the tutorial script reader: the input up to its first zero byte is the
// script, the rest the level text every entry's Data names. Any text must give a whole script or
// none with a reason, never a crash; a script it accepts holds only steps that can be played (a
// tray slot 0 to 2 that its prepared board fills, at least one hint cell) and boards that read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "game/input/TutorialScript.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetEchoToStderr(false), true);
  (void)quiet;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string_view script = input.substr(0, split);
  const std::optional<std::string> level =
      split == std::string_view::npos ? std::nullopt : std::optional<std::string>(input.substr(split + 1));
  std::string error;
  const auto entries = Vantile::ReadTutorialScript(
      script, [&](std::string_view) { return level; }, error);
  Check(entries.empty() != error.empty());
  for (const auto& entry : entries) {
    const auto board = Vantile::TutorialLevel::FromJson(entry.Data);
    Check(board.has_value() && !entry.Shapes.empty());
    for (const auto& step : entry.Shapes) {
      Check(step.ShapeIndex >= 0 && step.ShapeIndex <= 2 && !step.HintCells.empty());
      Check(!board->currentShapes[static_cast<size_t>(step.ShapeIndex)].empty());
    }
  }
  return 0;
}
