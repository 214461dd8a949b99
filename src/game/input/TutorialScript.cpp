/*
 * Reads a tutorial script from JSON and checks it in full before anything is played. The work runs
 * downwards from script to entry to step to cell, and a failing reader returns false, with the
 * reason put in the error text on the way back up. Output records may be half filled after a
 * failure, so callers discard them. TutorialLevel::FromJson serves twice: here to check an entry's
 * level text, and again in Tutorial when the entry starts.
 */
#include "game/input/TutorialScript.h"

#include <nlohmann/json.hpp>

#include "game/base/Logging.h"

namespace Vantile {
namespace {

using nlohmann::json;

// Accepts exactly two JSON integers: [3, 4] becomes the cell (3, 4), while [3], [3, 4, 5] and
// [3.0, 4] are refused. The output is written only on success.
bool ReadCell(const json& value, Vector2Int& out) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer())
    return false;
  out = {value[0].get<int>(), value[1].get<int>()};
  return true;
}

bool ReadShape(const json& value, TutorialShapeEntry& out, std::string& error) {
  if (!value.is_object()) {
    error = "a step is not an object";
    return false;
  }
  const auto index = value.find("ShapeIndex");
  // The type is tested before the value is taken, since get throws on a value that is not a
  // number. The range 0 to 2 also protects ReadEntry, which uses the number as an array index.
  if (index == value.end() || !index->is_number_integer() || index->get<int>() < 0 || index->get<int>() > 2) {
    error = "a step's ShapeIndex is not a tray slot 0 to 2";
    return false;
  }
  out.ShapeIndex = index->get<int>();
  const auto target = value.find("ShapeTargetCell");
  if (target == value.end() || !ReadCell(*target, out.ShapeTargetCell)) {
    error = "a step's ShapeTargetCell is not a cell [x, y]";
    return false;
  }
  const auto hints = value.find("HintCells");
  // An empty list is refused as well, because the hand's drop position is the middle of these
  // cells.
  if (hints == value.end() || !hints->is_array() || hints->empty()) {
    error = "a step has no HintCells";
    return false;
  }
  for (const json& cell : *hints) {
    Vector2Int c;
    if (!ReadCell(cell, c)) {
      error = "a step's HintCells holds something that is not a cell [x, y]";
      return false;
    }
    out.HintCells.push_back(c);
  }
  // The offset may be left out and then stays at zero. Once present it must be three numbers,
  // whole or fractional, such as [0, 0.5, 0].
  if (const auto offset = value.find("GhostShapeTargetPositionOffset"); offset != value.end()) {
    if (!offset->is_array() || offset->size() != 3 || !(*offset)[0].is_number() || !(*offset)[1].is_number() ||
        !(*offset)[2].is_number()) {
      error = "a step's GhostShapeTargetPositionOffset is not three numbers";
      return false;
    }
    out.GhostShapeTargetPositionOffset = {(*offset)[0].get<float>(), (*offset)[1].get<float>(),
                                          (*offset)[2].get<float>()};
  }
  return true;
}

bool ReadEntry(const json& value, const std::function<std::optional<std::string>(std::string_view)>& loadText,
               TutorialEntry& out, std::string& error) {
  if (!value.is_object()) {
    error = "not an object";
    return false;
  }
  const auto data = value.find("Data");
  if (data == value.end() || !data->is_string()) {
    error = "Data does not name a level text";
    return false;
  }
  // An empty loadText function counts as a text that cannot be read, so the entry fails instead of
  // the call throwing.
  std::optional<std::string> text = loadText ? loadText(data->get<std::string>()) : std::nullopt;
  if (!text) {
    error = "its level text \"" + data->get<std::string>() + "\" cannot be read";
    return false;
  }
  // The parsed level is used only for checking, here and against the steps below; the entry keeps
  // the text, which is parsed again when it is played.
  const std::optional<TutorialLevel> level = TutorialLevel::FromJson(*text);
  if (!level) {
    error = "its level text \"" + data->get<std::string>() + "\" is not a saved-game record";
    return false;
  }
  out.Data = std::move(*text);
  const auto shapes = value.find("Shapes");
  if (shapes == value.end() || !shapes->is_array() || shapes->empty()) {
    error = "it has no Shapes";
    return false;
  }
  for (const json& shape : *shapes) {
    TutorialShapeEntry step;
    if (!ReadShape(shape, step, error)) return false;
    // If a level fills slots 0 and 1, a step naming slot 2 is refused here. In play it would find
    // no piece to show or pick up, and the script would stand still.
    if (level->currentShapes[static_cast<size_t>(step.ShapeIndex)].empty()) {
      error = "a step names tray slot " + std::to_string(step.ShapeIndex) + ", which its level leaves empty";
      return false;
    }
    out.Shapes.push_back(std::move(step));
  }
  return true;
}

}  // namespace

std::optional<TutorialLevel> TutorialLevel::FromJson(std::string_view text) {
  std::optional<LevelStateProps> props = LevelStateProps::FromJson(text);
  if (!props) return std::nullopt;
  TutorialLevel level;
  // Moves only the base part across, leaving the two banner strings empty until the loop below
  // fills them.
  static_cast<LevelStateProps&>(level) = std::move(*props);
  // A second parse of the same text, for the two banner keys. With exceptions turned off, bad text
  // gives a discarded value, in which find meets no key.
  const json j = json::parse(text.begin(), text.end(), nullptr, false);
  // Each key is paired with a pointer to its field, so the loop writes straight into level. A
  // missing key is passed over silently and a value such as 5 only logs a warning; neither makes
  // the level fail.
  for (auto [key, field] : {std::pair{"BannerTitle", &level.BannerTitle}, std::pair{"BannerText", &level.BannerText}}) {
    const auto it = j.find(key);
    if (it == j.end()) continue;
    if (it->is_string())
      *field = it->get<std::string>();
    else
      Logging::LogWarning(std::string("Tutorial level: ") + key + " is not text; left empty");
  }
  return level;
}

std::vector<TutorialEntry> ReadTutorialScript(std::string_view text,
                                              const std::function<std::optional<std::string>(std::string_view)>& loadText,
                                              std::string& error) {
  const json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the script is not a JSON object";
    return {};
  }
  const auto entries = j.find("Entries");
  if (entries == j.end() || !entries->is_array() || entries->empty()) {
    error = "the script has no Entries";
    return {};
  }
  std::vector<TutorialEntry> script;
  for (size_t i = 0; i < entries->size(); ++i) {
    TutorialEntry entry;
    std::string why;
    // One bad entry drops those already read. Entries count from 0, so a second entry without
    // steps reports "entry 1: it has no Shapes". Since a script without entries is itself an
    // error, an empty result always means failure.
    if (!ReadEntry((*entries)[i], loadText, entry, why)) {
      error = "entry " + std::to_string(i) + ": " + why;
      return {};
    }
    script.push_back(std::move(entry));
  }
  return script;
}

}  // namespace Vantile
