#pragma once
// Reads and checks a shape catalogue file, the data the piece factory builds pieces from.
//
// File format (JSON): an object with
//   "shapesType": "Square" or "Hex" (must match the board kind the file is loaded for),
//   "shapeData":  an array of entries, each an object with
//       "shapeName" (string), "shapeTag" (string), "isRotatable" (bool), "symmetrical" (bool),
//       "shapeCellStructure" (array of [x, y] integer pairs, cell 0 first),
//       "shapeCenter" ([x, y] numbers),
//   "settings": how pieces are built (read by ParseAssets / LoadAssetsFile only), an object with
//       "distanceBetweenCells" (number), "cellScale" ([x, y, z] numbers),
//       "triggerCellColliderSize" (number); every value greater than 0 and at most
//       MaxSettingValue.
// Other keys are ignored. Every fault (unreadable text, a wrong type, a broken rule) is written to
// the log with the file name and the entry, and the whole catalogue is refused; nothing throws.
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/pieces/ShapeAssets.h"
#include "game/pieces/ShapeData.h"
#include "game/pieces/ShapeType.h"

namespace Vantile::Shapes {

class ShapeCatalogue {
 public:
  // Parses catalogue text and checks it with Validate. `fileName` only names the source in log
  // lines. Returns the entries in file order, or nothing after logging every fault found.
  static std::optional<std::vector<ShapeData>> Parse(std::string_view jsonText,
                                                     std::string_view fileName, ShapeType type);
  // Reads the file and parses it; a file that cannot be opened is logged and gives nothing.
  static std::optional<std::vector<ShapeData>> LoadFile(const std::filesystem::path& path,
                                                        ShapeType type);
  // The whole catalogue asset: settings and entries (the templates stay unset; the scene sets
  // them). A missing or wrong setting refuses the catalogue like a broken entry does. A catalogue
  // that loads is summed up in one information line.
  static std::optional<ShapeAssets> ParseAssets(std::string_view jsonText,
                                                std::string_view fileName, ShapeType type);
  static std::optional<ShapeAssets> LoadAssetsFile(const std::filesystem::path& path,
                                                   ShapeType type);

  // Checks the rules the game relies on and logs an error for each one broken; true when all hold:
  //   - the catalogue has entries, and entry 0 is the single cell [(0, 0)];
  //   - every entry has a name, a tag unique in the catalogue, and at least one cell;
  //   - cell 0 is (0, 0) (turns keep it in place and the fit tests anchor on it);
  //   - no cell is listed twice, and offsets stay within +-MaxCellOffset;
  //   - shapeCenter is the bounding-box centre of the cells for this board kind;
  //   - square: symmetrical is true exactly when a half turn maps the shape onto itself;
  //     hex: symmetrical is false (hex pieces only ever take a half turn and ignore the flag).
  // Warnings, which do not refuse the catalogue: a repeated name (a saved game restores only the
  // first entry of a name) and cells that do not all join up edge to edge.
  static bool Validate(std::span<const ShapeData> entries, std::string_view fileName,
                       ShapeType type);
  // The piece pool is keyed by tag alone and serves both boards, so tags must also be unique
  // across the two catalogues. Logs every clash with both files and entries.
  static bool ValidateUniqueTags(std::span<const ShapeData> squareEntries,
                                 std::string_view squareFileName,
                                 std::span<const ShapeData> hexEntries,
                                 std::string_view hexFileName);

  // "Square" or "Hex", as written in a file's "shapesType".
  static const char* TypeName(ShapeType type);

  // Largest cell offset accepted; real pieces span a few cells, and the bound keeps turns and
  // board offsets far from integer overflow.
  static constexpr int MaxCellOffset = 64;
  // How far a written centre may be from the computed one (centres are halves or quarters).
  static constexpr float CenterTolerance = 1e-4f;
  // Largest construction setting accepted; pieces measure a few units.
  static constexpr double MaxSettingValue = 100;
};

}  // namespace Vantile::Shapes
