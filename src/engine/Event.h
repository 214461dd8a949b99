#pragma once
// A multicast event: handlers are added and removed by id and called in the order they were added.
//
//   Event<bool> onValueChanged;
//   int id = onValueChanged.Add([](bool on) { ... });
//   onValueChanged.Invoke(true);
//   onValueChanged.Remove(id);
//
// A handler may add or remove handlers while the event is being invoked: handlers added during an
// invocation first run at the next one, and a handler removed during it is not called afterwards.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns the handler's id (never 0), to remove it later.
  int Add(Handler handler) {
    if (!handler) return 0;
    int id = nextId_++;
    handlers_.push_back({id, std::move(handler)});
    return id;
  }
  // Removes the handler with this id; unknown ids are ignored.
  void Remove(int id) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
    if (it != handlers_.end()) handlers_.erase(it);
  }
  void Clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  int count() const { return static_cast<int>(handlers_.size()); }

  void Invoke(Args... args) const {
    // Work on a copy so handlers may change the list; skip ones removed meanwhile.
    std::vector<Entry> snapshot = handlers_;
    for (const Entry& e : snapshot) {
      if (!Contains(e.id)) continue;
      e.handler(args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  bool Contains(int id) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
  }

  std::vector<Entry> handlers_;
  int nextId_ = 1;
};

}  // namespace engine
