/*
 * A ring buffer: Add overwrites the slot at next_ and moves on, All copies out from the oldest,
 * and Clear resets only the counters, keeping the slots' memory.
 */
#include "game/services/RecentNames.h"

#include <algorithm>

namespace Vantile {

void RecentNames::Add(std::string_view name) {
  if (capacity_ == 0) return;
  if (slots_.empty()) {
    slots_.resize(capacity_);
    for (std::string& slot : slots_) slot.reserve(nameBytes_);
  }
  slots_[next_].assign(name);  // within its reserved room, no allocation
  next_ = (next_ + 1) % capacity_;
  count_ = std::min(count_ + 1, capacity_);
}

std::vector<std::string> RecentNames::All() const {
  std::vector<std::string> out;
  out.reserve(count_);
  // With capacity 4, next_ 1 and count_ 4, the oldest is (1 + 4 - 4) % 4 = 1. The max prevents a
  // modulo by zero.
  const size_t first = (next_ + capacity_ - count_) % std::max<size_t>(capacity_, 1);
  for (size_t i = 0; i < count_; ++i) out.push_back(slots_[(first + i) % capacity_]);
  return out;
}

void RecentNames::Clear() {
  next_ = 0;
  count_ = 0;
}

}  // namespace Vantile
