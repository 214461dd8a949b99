#pragma once
// The newest names of a list that a long session keeps adding to (the clips played, the events
// sent), oldest first. Its room is taken once, at the first name: every slot and room for its
// text are reserved then and reused after, so the list costs the same after a thousand games as
// after one. Not thread-safe: its owner locks.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Vantile {

class RecentNames {
 public:
  explicit RecentNames(size_t capacity, size_t nameBytes = 32) : capacity_(capacity), nameBytes_(nameBytes) {}

  void Add(std::string_view name);
  std::vector<std::string> All() const;
  void Clear();
  size_t size() const { return count_; }

 private:
  size_t capacity_;
  size_t nameBytes_;
  std::vector<std::string> slots_;
  size_t next_ = 0;   // the slot the next name goes into
  size_t count_ = 0;  // names held, at most capacity_
};

}  // namespace Vantile
