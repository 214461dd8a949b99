#pragma once
// Where the game keeps its files: the persistent data folder (preferences, saved games, logs) and
// the assets folder (catalogues, levels, tutorial, themes, strings).
//
// The persistent data folder defaults to the XDG data folder ($XDG_DATA_HOME when it is an
// absolute path, else $HOME/.local/share, else the account's home folder from the user database)
// plus "/vantile"; the driver's --data-dir overrides it. It is created when missing.
// The assets folder is, in order: the path set here, $VANTILE_ASSETS, the source tree's assets
// folder this build was made from, or "assets" next to the executable. Safe from any thread.
#include <string>

namespace engine {

class Paths {
 public:
  // The persistent data folder, created when missing; no trailing slash.
  static std::string PersistentDataPath();
  // The folder used without a setting. `note`, when given, is set to a plain sentence for the log
  // when the environment was not used as it stands (HOME unset, a relative XDG_DATA_HOME).
  static std::string DefaultPersistentDataPath(std::string* note = nullptr);
  // An empty path goes back to the default.
  static void SetPersistentDataPath(const std::string& path);

  static std::string AssetsPath();
  static void SetAssetsPath(const std::string& path);
};

}  // namespace engine
