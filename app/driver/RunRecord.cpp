#include "driver/RunRecord.h"

#include <cstdint>

namespace driver {

// Each string is its length (4 bytes, this machine's order: the file never outlives the process)
// followed by its bytes.
RunRecord::RunRecord() : file_(std::tmpfile()) {}

RunRecord::~RunRecord() {
  if (file_ != nullptr) std::fclose(file_);
}

void RunRecord::Add(std::string_view text) {
  if (file_ != nullptr) {
    const auto length = static_cast<uint32_t>(text.size());
    if (std::fwrite(&length, sizeof length, 1, file_) == 1 &&
        std::fwrite(text.data(), 1, text.size(), file_) == text.size()) {
      ++count_;
      return;
    }
    // The disk is full, say: the strings written whole so far go to memory, and this one with them.
    MoveIntoMemory();
  }
  memory_.emplace_back(text);
  ++count_;
}

std::vector<std::string> RunRecord::All() const {
  if (file_ == nullptr) return memory_;
  return ReadFile();
}

std::vector<std::string> RunRecord::ReadFile() const {
  std::vector<std::string> out;
  if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) return out;
  out.reserve(count_);
  for (size_t i = 0; i < count_; ++i) {
    uint32_t length = 0;
    if (std::fread(&length, sizeof length, 1, file_) != 1) break;
    std::string text(length, '\0');
    if (length > 0 && std::fread(text.data(), 1, length, file_) != length) break;
    out.push_back(std::move(text));
  }
  std::fseek(file_, 0, SEEK_END);  // the next string goes after the last
  return out;
}

void RunRecord::MoveIntoMemory() {
  memory_ = ReadFile();
  count_ = memory_.size();
  std::fclose(file_);
  file_ = nullptr;
}

void RunRecord::Clear() {
  memory_ = {};
  count_ = 0;
  if (file_ == nullptr) return;
  std::fclose(file_);
  file_ = std::tmpfile();
}

}  // namespace driver
