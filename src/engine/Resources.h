#pragma once
// Text assets by path under the assets folder, as the game names them: "Levels/level_scores"
// finds Levels/level_scores.json (or .txt, or the file of that name with any extension), and a
// path with its extension finds that file. Paths that would leave the assets folder (absolute, "..")
// are refused. Failures are logged and read as nothing; the caller goes on without the asset.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace engine
