/*
 * Turns an asset name into the contents of one file. LoadText checks the name as text, Locate
 * picks a file on disk, the resolved path is compared with the resolved root, and then the bytes
 * are read into a string. A stage that fails logs the reason and returns nullopt. No result is
 * kept, so each call searches the disk again.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Extensions tried first when the path names a file without its extension.
constexpr const char* kPreferredExtensions[] = {".json", ".txt", ".bytes", ".csv"};

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::optional<fs::path> Locate(const fs::path& root, const fs::path& relative) {
  fs::path exact = root / relative;
  if (IsFile(exact)) return exact;
  for (const char* ext : kPreferredExtensions) {
    fs::path candidate = exact;
    // The extension is appended, not substituted: "a/b.v2" is tried as "a/b.v2.json", not
    // "a/b.json".
    candidate += ext;
    if (IsFile(candidate)) return candidate;
  }
  // Any other extension: the first match by name, so the choice never depends on directory order.
  std::error_code ec;
  fs::path folder = exact.parent_path();
  std::vector<fs::path> matches;
  // A folder that cannot be opened sets ec and ends the loop at once, which counts as no match.
  // The stem drops just the last extension, so "map.dat" matches "map".
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().stem() == exact.filename() && IsFile(it->path())) matches.push_back(it->path());
  if (matches.empty()) return std::nullopt;
  return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view path) {
  std::string name(path);
  fs::path relative(name);
  bool escapes = name.empty() || relative.is_absolute() || name.find('\\') != std::string::npos;
  // Parts are compared whole, so "a..b" passes while "a/../b" is refused.
  for (const auto& part : relative)
    if (part == "..") escapes = true;
  if (escapes) {
    Log::Error("Resource path '" + name + "' is refused: it must stay inside the assets folder");
    return std::nullopt;
  }
  fs::path root(Paths::AssetsPath());
  auto found = Locate(root, relative);
  if (!found) {
    Log::Warning("Resource '" + name + "' was not found under '" + root.string() + "'");
    return std::nullopt;
  }
  // A link inside the assets folder must not lead out of it either.
  std::error_code ec;
  fs::path realRoot = fs::weakly_canonical(root, ec);
  fs::path realFile = fs::weakly_canonical(*found, ec);
  // Compared part by part, because as plain text "/data/assets2/x" would also begin with
  // "/data/assets".
  auto differ = std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end());
  if (ec || differ.first != realRoot.end()) {
    Log::Error("Resource '" + name + "' leads outside the assets folder and is refused");
    return std::nullopt;
  }
  std::ifstream in(*found, std::ios::binary);
  if (!in) {
    Log::Warning("Resource '" + found->string() + "' could not be opened");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets failbit on text, which is not tested, so it comes back as an empty string
  // and not as nullopt.
  if (in.bad()) {
    Log::Warning("Resource '" + found->string() + "' could not be read");
    return std::nullopt;
  }
  return text.str();
}

}  // namespace engine
