/*
 * Hands out numbered tickets per path and lets their holders through one at a time, in number
 * order. All counts sit in one map behind one mutex. A ticket that is never finished blocks the
 * later ones of its path forever.
 */
#include "game/persistence/FileTurnstile.h"

#include <condition_variable>
#include <map>
#include <mutex>

namespace Vantile::Util {

namespace {

struct Turns {
  uint64_t issued = 0;    // the last ticket handed out
  uint64_t finished = 0;  // every ticket up to this one has finished
};

std::mutex& TurnLock() {
  static std::mutex lock;
  return lock;
}
std::condition_variable& TurnChanged() {
  static std::condition_variable changed;
  return changed;
}
std::map<std::string, Turns>& TurnsByPath() {
  static std::map<std::string, Turns> turns;
  return turns;
}

}  // namespace

uint64_t FileTurnstile::TakeTicket(const std::string& path) {
  std::lock_guard<std::mutex> lock(TurnLock());
  return ++TurnsByPath()[path].issued;
}

void FileTurnstile::WaitForTurn(const std::string& path, uint64_t ticket) {
  std::unique_lock<std::mutex> lock(TurnLock());
  // Ticket 3 waits until finished is 2; ticket 1 passes at once, as 0 + 1 >= 1.
  TurnChanged().wait(lock, [&] { return TurnsByPath()[path].finished + 1 >= ticket; });
}

void FileTurnstile::FinishTurn(const std::string& path, uint64_t ticket) {
  {
    std::lock_guard<std::mutex> lock(TurnLock());
    Turns& turns = TurnsByPath()[path];
    if (ticket > turns.finished) turns.finished = ticket;
  }
  // One condition variable serves every path, so all waiters must wake: a single notify could
  // reach only a waiter of another path.
  TurnChanged().notify_all();
}

}  // namespace Vantile::Util
