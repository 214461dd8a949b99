#pragma once
// A folder of the fuzz target's own under $TMPDIR (scripts/fuzz.sh points that at memory), made at
// first use and removed when the process ends, for targets whose reader takes its input from a file.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzzing {

class Folder {
 public:
  explicit Folder(const char* name) {
    std::string dir = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (mkdtemp(dir.data()) == nullptr) std::abort();
    path_ = dir;
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `text` to the file `name` under the folder (its folders made as needed).
  void Write(const std::string& name, std::string_view text) const {
    const auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) std::abort();
  }

 private:
  std::filesystem::path path_;
};

}  // namespace fuzzing
