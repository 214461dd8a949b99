#pragma once
// A list of strings that a scripted run only ever appends to and reads whole (the log lines,
// events and clips since launch that every dump gives). It is kept in an unnamed temporary file,
// so a run of thousands of moves stays the same size in memory; where no such file can be made or
// written, the strings stay in memory instead. Not thread-safe: its owner locks.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace driver {

class RunRecord {
 public:
  RunRecord();
  // Keeps the strings in `file`, opened for reading and writing, which it takes over (null: in memory).
  explicit RunRecord(std::FILE* file) : file_(file) {}
  ~RunRecord();
  RunRecord(const RunRecord&) = delete;
  RunRecord& operator=(const RunRecord&) = delete;

  void Add(std::string_view text);
  std::vector<std::string> All() const;
  void Clear();
  size_t size() const { return count_; }
  // Whether the strings are in a file now (false once it could not be made or written).
  bool spilled() const { return file_ != nullptr; }

 private:
  // The strings of the file; fewer if it cannot be read.
  std::vector<std::string> ReadFile() const;
  void MoveIntoMemory();

  std::FILE* file_ = nullptr;
  std::vector<std::string> memory_;
  size_t count_ = 0;
};

}  // namespace driver
