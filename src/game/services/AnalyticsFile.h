#pragma once
// Writes the analytics events file: each line is appended by a writer thread of its own, so a
// report never waits for the disk, from whichever thread it comes. A file past its limit is moved
// to "<file>.1" (replacing an older one) before the next line, so the events never take much more
// than twice the limit. Runs that must repeat exactly (and tests) write each line at once instead.
#include <cstddef>
#include <string>

namespace Vantile {

class AnalyticsFile {
 public:
  // Hands one line (without its line break) to the writer. Any thread.
  static void Append(std::string path, std::string line, size_t maxBytes);
  // Returns once every line handed in so far is written (or failed).
  static void Flush();
  // true (the default): Append writes before it returns; false: the writer thread writes. Any thread.
  static void SetSynchronous(bool synchronous);
};

}  // namespace Vantile
