#pragma once
// A multicast callback list: subscribers add a handler (keeping the id to remove it later) and the
// owner raises the event. Handlers added or removed while the event is raised take effect on the
// next raise.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  int Add(Handler handler) {
    int id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
  }
  void Remove(int id) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
      if (it->first == id) {
        handlers_.erase(it);
        return;
      }
  }
  void Clear() { handlers_.clear(); }
  bool HasSubscribers() const { return !handlers_.empty(); }
  int Count() const { return static_cast<int>(handlers_.size()); }
  void Invoke(Args... args) const {
    auto snapshot = handlers_;
    for (auto& [id, handler] : snapshot)
      if (handler) handler(args...);
  }

 private:
  int nextId_ = 1;
  std::vector<std::pair<int, Handler>> handlers_;
};

}  // namespace engine
