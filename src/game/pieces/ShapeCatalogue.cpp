/*
 * Turns catalogue JSON into checked shape entries and, when asked, the construction settings. The
 * file loaders read the whole text and pass it to the text parsers, which share one exception
 * guard and one parse routine; a flag decides whether "settings" is read. The work has two stages:
 * field types first, then, only if those were right, the rules between fields and entries in
 * Validate. Most faults set a flag instead of ending the work, so one load can report many of them
 * before the result is refused. The tag check across both boards is a separate call that needs
 * both lists.
 */
#include "game/pieces/ShapeCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "game/pieces/ShapeUtil.h"

namespace Vantile::Shapes {
namespace {

using nlohmann::json;
using engine::Log;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Prints at most six significant digits without trailing zeros, so 0.5 gives "0.5" and 100 gives
// "100"; even a value with sign and exponent fits the buffer.
std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

std::string Cell(Vector2Int cell) {
  return "[" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + "]";
}

std::string Where(std::string_view fileName) { return "Shape catalogue " + Quoted(fileName); }

// The index counts from 0, as in the "shapeData" array. An empty name is left out, so an element
// whose name could not be read is still found by its position.
std::string EntryLabel(size_t index, std::string_view name) {
  std::string label = "entry " + std::to_string(index);
  if (!name.empty()) label += " (" + Quoted(name) + ")";
  return label;
}

void FileError(std::string_view fileName, const std::string& message) {
  Log::Error(Where(fileName) + ": " + message);
}

void EntryError(std::string_view fileName, size_t index, std::string_view name,
                const std::string& message) {
  Log::Error(Where(fileName) + ", " + EntryLabel(index, name) + ": " + message);
}

// Unlike an error, a warning goes with no change to the caller's `ok`, so the catalogue is still
// accepted.
void EntryWarning(std::string_view fileName, size_t index, std::string_view name,
                  const std::string& message) {
  Log::Warning(Where(fileName) + ", " + EntryLabel(index, name) + ": " + message);
}

// Empty text counts as blank too, because the search then finds nothing. This lets the log tell an
// empty file from broken JSON.
bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Reads one integer of a cell pair, refusing values that are not whole numbers or lie too far out.
std::optional<int> ReadOffset(const json& value) {
  // True for signed and unsigned integers alike; a number written as 2.0 is held as floating point
  // and refused.
  if (!value.is_number_integer()) return std::nullopt;
  // Non-negative numbers are parsed as unsigned 64-bit values and must be compared as such: read
  // as signed, 18446744073709551615 would turn into -1 and pass the range test.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(ShapeCatalogue::MaxCellOffset)) return std::nullopt;
    return static_cast<int>(v);
  }
  const auto v = value.get<std::int64_t>();
  if (v < -ShapeCatalogue::MaxCellOffset || v > ShapeCatalogue::MaxCellOffset) return std::nullopt;
  return static_cast<int>(v);
}

// Fills `out` from one "shapeData" element; logs every wrong or missing field and returns
// whether the element was complete.
bool ReadEntry(const json& item, size_t index, std::string_view fileName, ShapeData& out) {
  // Leaves at once with a single message; going on would report all six fields of the element as
  // missing.
  if (!item.is_object()) {
    EntryError(fileName, index, "", "must be an object with the fields of a shape");
    return false;
  }
  // Fetched ahead of the field checks so that each message below can carry the name. It stays
  // empty when the name is missing or not a string, and the label then shows the index alone.
  std::string name;
  if (auto it = item.find("shapeName"); it != item.end() && it->is_string()) {
    name = it->get<std::string>();
  }
  bool ok = true;
  // Only records the fault and does not leave ReadEntry, so the remaining fields are still checked
  // and one run lists all that is wrong with the element.
  auto fail = [&](const std::string& message) {
    EntryError(fileName, index, name, message);
    ok = false;
  };
  // Finds a field or logs its absence. The null result makes the caller skip its type check, so a
  // missing field gives one message, not two. The pointer refers into `item` and lasts no longer
  // than it does.
  auto field = [&](const char* key) -> const json* {
    auto it = item.find(key);
    if (it == item.end()) {
      fail("missing field " + Quoted(key));
      return nullptr;
    }
    return &*it;
  };

  // A field of the wrong type leaves the default in `out`; the false result at the end keeps such
  // an entry from being used.
  if (const json* v = field("shapeName")) {
    if (v->is_string()) out.shapeName = v->get<std::string>();
    else fail("field \"shapeName\" must be a string");
  }
  if (const json* v = field("shapeTag")) {
    if (v->is_string()) out.shapeTag = v->get<std::string>();
    else fail("field \"shapeTag\" must be a string");
  }
  if (const json* v = field("isRotatable")) {
    if (v->is_boolean()) out.isRotatable = v->get<bool>();
    else fail("field \"isRotatable\" must be true or false");
  }
  if (const json* v = field("symmetrical")) {
    if (v->is_boolean()) out.symmetrical = v->get<bool>();
    else fail("field \"symmetrical\" must be true or false");
  }
  if (const json* v = field("shapeCellStructure")) {
    if (!v->is_array()) {
      fail("field \"shapeCellStructure\" must be an array of [x, y] pairs");
    } else {
      out.shapeCellStructure.clear();
      out.shapeCellStructure.reserve(v->size());
      for (size_t c = 0; c < v->size(); ++c) {
        const json& pair = (*v)[c];
        // The order of the tests matters: the array and size checks must come before elements 0
        // and 1 are touched, since indexing a constant array past its end is undefined.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() ||
            !pair[1].is_number_integer()) {
          // The replace handler makes dump substitute malformed UTF-8 where it would otherwise
          // throw. The number `c` is the position in the file's list, which still holds after
          // earlier bad pairs were skipped.
          fail("cell " + std::to_string(c) + " of \"shapeCellStructure\" must be a pair of "
               "whole numbers [x, y], not " + pair.dump(-1, ' ', false,
                                                        json::error_handler_t::replace));
          continue;
        }
        const auto x = ReadOffset(pair[0]);
        const auto y = ReadOffset(pair[1]);
        // The limit itself is allowed: 64 and -64 pass, 65 is refused. The pair is dropped as a
        // whole, never stored with one offset.
        if (!x || !y) {
          fail("cell " + std::to_string(c) + " of \"shapeCellStructure\" lies more than " +
               std::to_string(ShapeCatalogue::MaxCellOffset) + " cells from the origin");
          continue;
        }
        out.shapeCellStructure.push_back({*x, *y});
      }
    }
  }
  if (const json* v = field("shapeCenter")) {
    // Whole numbers are accepted here as well as fractions. Whether the point fits the cells is
    // left to Validate, which compares it with the computed centre.
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
      fail("field \"shapeCenter\" must be a pair of numbers [x, y]");
    } else {
      const double x = (*v)[0].get<double>();
      const double y = (*v)[1].get<double>();
      if (!std::isfinite(x) || !std::isfinite(y)) {
        fail("field \"shapeCenter\" must hold finite numbers");
      } else {
        out.shapeCenter = {static_cast<float>(x), static_cast<float>(y)};
      }
    }
  }
  return ok;
}

// Reads a positive, finite number; logs and returns nothing otherwise.
std::optional<float> ReadPositive(const json& value, std::string_view fileName,
                                  const std::string& what) {
  if (!value.is_number()) {
    FileError(fileName, what + " must be a number");
    return std::nullopt;
  }
  const double v = value.get<double>();
  // The upper limit is included, so 100 passes while 0 and 100.5 do not. The finite test has to
  // stand on its own because NaN compares false with both bounds.
  if (!std::isfinite(v) || v <= 0 || v > ShapeCatalogue::MaxSettingValue) {
    FileError(fileName, what + " must be greater than 0 and at most " +
                            Number(ShapeCatalogue::MaxSettingValue) + ", not " + Number(v));
    return std::nullopt;
  }
  return static_cast<float>(v);
}

// Reads the "settings" object; logs every missing or wrong value.
std::optional<ShapeConstructionSettings> ReadSettings(const json& doc, std::string_view fileName) {
  const auto it = doc.find("settings");
  if (it == doc.end() || !it->is_object()) {
    // Two different faults share this branch, so the iterator is compared with the end again to
    // choose the message.
    FileError(fileName, it == doc.end()
                            ? "missing field \"settings\" (distanceBetweenCells, cellScale, "
                              "triggerCellColliderSize)"
                            : "field \"settings\" must be an object");
    return std::nullopt;
  }
  const json& s = *it;
  ShapeConstructionSettings settings;
  bool ok = true;
  // Writes to `out` only after a successful read and otherwise clears `ok`, without ending the
  // function, so the other settings are still examined.
  auto number = [&](const char* key, float& out) {
    const auto v = s.find(key);
    if (v == s.end()) {
      FileError(fileName, std::string("missing field \"settings.") + key + "\"");
      ok = false;
      return;
    }
    if (auto read = ReadPositive(*v, fileName, std::string("field \"settings.") + key + "\"")) {
      out = *read;
    } else {
      ok = false;
    }
  };
  number("distanceBetweenCells", settings.distanceBetweenCells);
  number("triggerCellColliderSize", settings.triggerCellColliderSize);
  if (const auto v = s.find("cellScale"); v == s.end()) {
    FileError(fileName, "missing field \"settings.cellScale\"");
    ok = false;
  } else if (!v->is_array() || v->size() != 3) {
    FileError(fileName, "field \"settings.cellScale\" must be three numbers [x, y, z]");
    ok = false;
  } else {
    // Each axis is read separately, so three bad values give three messages. The 1 that stands in
    // for a bad axis never reaches a caller, since `ok` is then false and nothing is returned.
    float scale[3] = {1, 1, 1};
    for (size_t i = 0; i < 3; ++i) {
      const auto read = ReadPositive((*v)[i], fileName,
                                     "value " + std::to_string(i) + " of \"settings.cellScale\"");
      if (read) scale[i] = *read;
      else ok = false;
    }
    settings.cellScale = {scale[0], scale[1], scale[2]};
  }
  if (!ok) return std::nullopt;
  return settings;
}

// Stops early only at faults that leave no entries to look through: blank text, broken JSON, a
// document that is no object, or no "shapeData" array. Other faults clear `ok` and reading
// continues. Validate comes last and sees only completely read entries; otherwise it would also
// complain about defaults left by failed reads.
std::optional<ShapeAssets> ParseUnguarded(std::string_view jsonText, std::string_view fileName,
                                          ShapeType type, bool withSettings) {
  if (IsBlank(jsonText)) {
    FileError(fileName, "is empty or missing");
    return std::nullopt;
  }
  // The null argument means no parse callback, and false turns exceptions off: a syntax error
  // gives a discarded value, which the next test picks up.
  const json doc = json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
  if (doc.is_discarded()) {
    FileError(fileName, "is not valid JSON");
    return std::nullopt;
  }
  if (!doc.is_object()) {
    FileError(fileName, "must be a JSON object with \"shapesType\" and \"shapeData\"");
    return std::nullopt;
  }
  bool ok = true;
  // A mismatch does not end the read, so faults in the fields are still listed. It does keep
  // Validate from running, whose centre and symmetry rules depend on the board kind and would give
  // misleading errors for the wrong one.
  const std::string expectedType = ShapeCatalogue::TypeName(type);
  if (auto it = doc.find("shapesType"); it == doc.end()) {
    FileError(fileName, "missing field \"shapesType\" (\"Square\" or \"Hex\")");
    ok = false;
  } else if (!it->is_string()) {
    FileError(fileName, "field \"shapesType\" must be the text \"Square\" or \"Hex\"");
    ok = false;
  } else if (it->get<std::string>() != expectedType) {
    FileError(fileName, "is a " + Quoted(it->get<std::string>()) + " catalogue but was loaded for "
                            "the " + expectedType + " board");
    ok = false;
  }
  auto data = doc.find("shapeData");
  if (data == doc.end() || !data->is_array()) {
    FileError(fileName, data == doc.end() ? "missing field \"shapeData\""
                                          : "field \"shapeData\" must be an array of shapes");
    return std::nullopt;
  }
  ShapeAssets assets;
  assets.shapesType = type;
  // Without the flag "settings" is not looked at, so its absence is no fault and the struct keeps
  // its defaults.
  if (withSettings) {
    if (auto settings = ReadSettings(doc, fileName)) assets.settings = *settings;
    else ok = false;
  }
  std::vector<ShapeData>& entries = assets.shapeData;
  // Sized up front so that `entries[i]` always belongs to element i of the file; the indices
  // logged by ReadEntry and by Validate therefore mean the same entry.
  entries.resize(data->size());
  for (size_t i = 0; i < data->size(); ++i) {
    // The read is the condition itself and is not joined with `ok`, so elements after a broken one
    // are still read and reported.
    if (!ReadEntry((*data)[i], i, fileName, entries[i])) ok = false;
  }
  if (!ok) return std::nullopt;
  if (!ShapeCatalogue::Validate(entries, fileName, type)) return std::nullopt;
  return assets;
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  const std::string fileName = path.string();
  // Binary mode hands the bytes over unchanged; the parser treats carriage returns as white space
  // anyway.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    FileError(fileName, "could not be opened");
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file inserts no characters, which marks only `text` as failed, not `in`. The result
  // is then an empty string, and the parser reports it as empty.
  text << in.rdbuf();
  if (in.bad()) {
    FileError(fileName, "could not be read");
    return std::nullopt;
  }
  return text.str();
}

// Values are type-checked before every read, so nothing should throw; the guard keeps a surprise
// (an allocation failure, a library change) from taking the game down with it.
std::optional<ShapeAssets> ParseGuarded(std::string_view jsonText, std::string_view fileName,
                                        ShapeType type, bool withSettings) {
  try {
    return ParseUnguarded(jsonText, fileName, type, withSettings);
  } catch (const std::exception& e) {
    FileError(fileName, std::string("could not be read: ") + e.what());
  } catch (...) {
    FileError(fileName, "could not be read");
  }
  return std::nullopt;
}

}  // namespace

// The result is compared with the file's "shapesType" as plain text, so case counts: "hex" does
// not match "Hex".
const char* ShapeCatalogue::TypeName(ShapeType type) {
  return type == ShapeType::Hex ? "Hex" : "Square";
}

std::optional<std::vector<ShapeData>> ShapeCatalogue::Parse(std::string_view jsonText,
                                                            std::string_view fileName,
                                                            ShapeType type) {
  // Passes false for the settings flag, so a catalogue without "settings" is accepted here
  // although ParseAssets would refuse it.
  auto assets = ParseGuarded(jsonText, fileName, type, false);
  if (!assets) return std::nullopt;
  // The move has to be written out: the vector is a member of a local object, so a plain return
  // would copy all entries.
  return std::move(assets->shapeData);
}

std::optional<std::vector<ShapeData>> ShapeCatalogue::LoadFile(const std::filesystem::path& path,
                                                               ShapeType type) {
  const auto text = ReadText(path);
  // ReadText has already logged the reason, so nothing is added here.
  if (!text) return std::nullopt;
  return Parse(*text, path.string(), type);
}

std::optional<ShapeAssets> ShapeCatalogue::ParseAssets(std::string_view jsonText,
                                                      std::string_view fileName, ShapeType type) {
  auto assets = ParseGuarded(jsonText, fileName, type, true);
  if (assets) {
    const auto& s = assets->settings;
    Log::Info(Where(fileName) + ": " + std::to_string(assets->shapeData.size()) + " " +
              TypeName(type) + " shapes, cell distance " + Number(s.distanceBetweenCells) +
              ", cell scale [" + Number(s.cellScale.x) + ", " + Number(s.cellScale.y) + ", " +
              Number(s.cellScale.z) + "], trigger size " + Number(s.triggerCellColliderSize));
  }
  return assets;
}

std::optional<ShapeAssets> ShapeCatalogue::LoadAssetsFile(const std::filesystem::path& path,
                                                         ShapeType type) {
  const auto text = ReadText(path);
  if (!text) return std::nullopt;
  return ParseAssets(*text, path.string(), type);
}

bool ShapeCatalogue::Validate(std::span<const ShapeData> entries, std::string_view fileName,
                              ShapeType type) {
  // Must return before the code below takes the first entry, which an empty list does not have.
  if (entries.empty()) {
    FileError(fileName, "has no shapes; entry 0 must be the single-cell piece");
    return false;
  }
  bool ok = true;
  auto fail = [&](size_t index, const ShapeData& entry, const std::string& message) {
    EntryError(fileName, index, entry.shapeName, message);
    ok = false;
  };

  // ShapeFactory takes entry 0 for a forced single cell and for the single-piece name without
  // looking at its cells, so this rule is what makes those results right. The size is tested first
  // because the list may be empty.
  const auto& first = entries.front();
  if (first.shapeCellStructure.size() != 1 || first.shapeCellStructure[0] != Vector2Int{0, 0}) {
    fail(0, first, "must be the single-cell piece, with the one cell [0, 0]");
  }

  // Both maps hold the index of the first entry with a given text, and try_emplace leaves it in
  // place on a repeat. If entries 2, 5 and 7 share a tag, 5 and 7 are reported, both naming entry
  // 2.
  std::map<std::string, size_t> tags;
  std::map<std::string, size_t> names;
  for (size_t i = 0; i < entries.size(); ++i) {
    const ShapeData& entry = entries[i];
    if (entry.shapeName.empty()) {
      fail(i, entry, "has an empty \"shapeName\"");
    } else if (auto [it, fresh] = names.try_emplace(entry.shapeName, i); !fresh) {
      EntryWarning(fileName, i, entry.shapeName,
                   "repeats the \"shapeName\" of entry " + std::to_string(it->second) +
                       "; a saved game always restores the first entry of a name");
    }
    // A repeated tag is an error where a repeated name is only a warning: the factory finds shape
    // data by tag and takes the first match, so a later entry with the same tag could never be
    // built.
    if (entry.shapeTag.empty()) {
      fail(i, entry, "has an empty \"shapeTag\"");
    } else if (auto [it, fresh] = tags.try_emplace(entry.shapeTag, i); !fresh) {
      fail(i, entry, "repeats the \"shapeTag\" " + Quoted(entry.shapeTag) + " of entry " +
                         std::to_string(it->second) + "; the piece pool needs unique tags");
    }

    const auto& cells = entry.shapeCellStructure;
    if (cells.empty()) {
      fail(i, entry, "has no cells");
      // Skips to the next entry, since the checks below read cell 0 and need a bounding box.
      continue;
    }
    if (cells[0] != Vector2Int{0, 0}) {
      fail(i, entry, "cell 0 is " + Cell(cells[0]) + "; it must be [0, 0], the cell turns keep "
                     "in place and fits are anchored on");
    }
    // Cells read by ReadOffset already keep this bound, but Validate is public and can be given
    // entries from elsewhere. A breach skips the remaining checks, which calculate with the
    // offsets.
    bool inRange = true;
    for (const auto& cell : cells) {
      if (std::abs(cell.x) > MaxCellOffset || std::abs(cell.y) > MaxCellOffset) inRange = false;
    }
    if (!inRange) {
      fail(i, entry, "has cells more than " + std::to_string(MaxCellOffset) +
                         " cells from the origin");
      continue;
    }
    if (ShapeUtil::HasDuplicateCells(cells)) {
      // Sorts a copy, because the order of the real list matters: cell 0 must stay first. Equal
      // cells become neighbours, and the look two places back reports each repeated cell once.
      // With [0, 0], [1, 0], [1, 0], [1, 0] the error comes at c = 2, and c = 3 stays silent. The
      // c == 1 test keeps that look inside the list.
      std::vector<Vector2Int> sorted = cells;
      std::sort(sorted.begin(), sorted.end());
      for (size_t c = 1; c < sorted.size(); ++c) {
        if (sorted[c] == sorted[c - 1] && (c == 1 || sorted[c - 2] != sorted[c])) {
          fail(i, entry, "lists the cell " + Cell(sorted[c]) + " more than once");
        }
      }
    }

    // The written centre is only compared, not replaced, and the factory later places the cells
    // with it, so a wrong one would shift the whole piece. If the computed value is 0.5, a written
    // 0.50005 passes and 0.501 fails. NaN would slip through both distance tests, hence the finite
    // checks.
    const engine::Vec2 center = ShapeUtil::FindShapeCenter(cells, type);
    const engine::Vec2 given = entry.shapeCenter;
    if (!std::isfinite(given.x) || !std::isfinite(given.y) ||
        std::fabs(given.x - center.x) > CenterTolerance ||
        std::fabs(given.y - center.y) > CenterTolerance) {
      fail(i, entry, "has \"shapeCenter\" [" + Number(given.x) + ", " + Number(given.y) +
                         "], but the centre of its cells' bounding box is [" + Number(center.x) +
                         ", " + Number(center.y) + "]");
    }

    if (type == ShapeType::Square) {
      const bool halfTurnSame = ShapeUtil::IsMappedOntoItselfByHalfTurn(cells);
      if (entry.symmetrical != halfTurnSame) {
        // The two flags are known to differ here, so the computed one alone tells which message
        // applies.
        fail(i, entry, halfTurnSame
                           ? "has \"symmetrical\": false, but a half turn maps it onto itself"
                           : "has \"symmetrical\": true, but a half turn does not map it onto "
                             "itself");
      }
    } else if (entry.symmetrical) {
      fail(i, entry, "has \"symmetrical\": true; hex pieces only take a half turn and must "
                     "carry false");
    }

    // A list with repeated cells already has its error, so the joining test is kept for lists
    // without them.
    if (!ShapeUtil::HasDuplicateCells(cells) && !ShapeUtil::IsConnected(cells, type)) {
      EntryWarning(fileName, i, entry.shapeName, "has cells that do not all join edge to edge");
    }
  }
  return ok;
}

// Logs a clash against the hex entry and names the square one: if square entry 4 and hex entry 2
// share a tag, the line is about hex entry 2. Repeats inside one list are not reported here; that
// is Validate's part. If either list is empty the result is true.
bool ShapeCatalogue::ValidateUniqueTags(std::span<const ShapeData> squareEntries,
                                        std::string_view squareFileName,
                                        std::span<const ShapeData> hexEntries,
                                        std::string_view hexFileName) {
  std::map<std::string, size_t> squareTags;
  for (size_t i = 0; i < squareEntries.size(); ++i) {
    squareTags.try_emplace(squareEntries[i].shapeTag, i);
  }
  bool ok = true;
  for (size_t i = 0; i < hexEntries.size(); ++i) {
    const auto it = squareTags.find(hexEntries[i].shapeTag);
    if (it == squareTags.end()) continue;
    EntryError(hexFileName, i, hexEntries[i].shapeName,
               "uses the \"shapeTag\" " + Quoted(hexEntries[i].shapeTag) + " of " +
                   EntryLabel(it->second, squareEntries[it->second].shapeName) + " of " +
                   Where(squareFileName) + "; the piece pool serves both boards by tag");
    ok = false;
  }
  return ok;
}

}  // namespace Vantile::Shapes
