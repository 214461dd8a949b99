#pragma once
// An event of an ad object. An advertising network reports from its own threads, so adding,
// removing and raising are safe from any thread. Handlers run under the event's lock: once Remove
// has returned, that handler never runs again, which lets a subscriber go away safely. Handlers
// must therefore be short (set a flag) and must not add to or remove from the same event.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Vantile {

class AdEvent {
 public:
  using Handler = std::function<void()>;

  // Returns the id to remove the handler with.
  int Add(Handler handler);
  void Remove(int id);
  void Invoke();

 private:
  mutable std::mutex _mutex;
  std::vector<std::pair<int, Handler>> _handlers;
  int _nextId = 1;
};

}  // namespace Vantile
