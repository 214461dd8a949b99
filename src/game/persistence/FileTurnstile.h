#pragma once
// Keeps the saves and deletions of one file in request order: the main thread takes a ticket when
// it asks for the work, the worker waits for its turn before touching the file and finishes it
// afterwards, so a file is never written by two workers at once and an earlier deletion never
// removes a later save.
#include <cstdint>
#include <string>

namespace Vantile::Util {

class FileTurnstile {
 public:
  // Main thread, when the work is requested.
  static uint64_t TakeTicket(const std::string& path);
  // Worker thread: blocks until every earlier ticket of the path has finished.
  static void WaitForTurn(const std::string& path, uint64_t ticket);
  static void FinishTurn(const std::string& path, uint64_t ticket);
};

}  // namespace Vantile::Util
