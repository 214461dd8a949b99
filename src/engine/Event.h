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
// A handler may also invoke the event again, or free the event itself (the invocation then ends).
#include <algorithm>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // A copy has the same handlers (under the same ids) and is not being invoked.
  Event(const Event& other) : nextId_(other.nextId_) { CopyLive(other); }
  Event& operator=(const Event& other) {
    if (this != &other) {
      Clear();
      CopyLive(other);
      nextId_ = other.nextId_;
    }
    return *this;
  }
  ~Event() {
    // A handler that frees the event's owner: the invocations still running return at once.
    for (Frame* f = frames_; f != nullptr; f = f->outer) f->eventGone = true;
  }

  // Returns the handler's id (never 0), to remove it later.
  int Add(Handler handler) {
    if (!handler) return 0;
    int id = nextId_++;
    entries_.push_back({id, std::move(handler)});
    ++count_;
    return id;
  }
  // Removes the handler with this id; unknown ids are ignored.
  void Remove(int id) {
    if (id == 0) return;
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return;
    --count_;
    if (frames_ == nullptr) {
      entries_.erase(it);
    } else {
      // A running invocation may be inside this very handler: only mark it.
      it->id = 0;
      removedWhileInvoking_ = true;
    }
  }
  void Clear() {
    count_ = 0;
    if (frames_ == nullptr) {
      entries_.clear();
      return;
    }
    for (auto& e : entries_) e.id = 0;
    removedWhileInvoking_ = true;
  }
  bool empty() const { return count_ == 0; }
  int count() const { return count_; }

  // Calls the handlers in place, with no copy of the list: an invocation stops at the entries it
  // found (added ones are appended, and a deque keeps the running handler where it is), removed
  // ones are only marked and skipped, and the marks are swept once the outermost invocation ends.
  void Invoke(Args... args) const {
    Frame frame{frames_};
    frames_ = &frame;
    const Leave leave{*this, frame};
    const size_t n = entries_.size();
    for (size_t i = 0; i < n && !frame.eventGone; ++i) {
      const Entry& e = entries_[i];
      if (e.id != 0) e.handler(args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Entry {
    int id;  // 0 once removed during an invocation
    Handler handler;
  };
  // One running invocation, innermost first.
  struct Frame {
    Frame* outer;
    bool eventGone = false;
  };
  struct Leave {
    const Event& event;
    Frame& frame;
    ~Leave() {
      if (frame.eventGone) return;
      event.frames_ = frame.outer;
      if (event.frames_ == nullptr && event.removedWhileInvoking_) event.Sweep();
    }
  };
  void Sweep() const {
    removedWhileInvoking_ = false;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.id == 0; }),
                   entries_.end());
  }
  void CopyLive(const Event& other) {
    for (const auto& e : other.entries_)
      if (e.id != 0) {
        entries_.push_back(e);
        ++count_;
      }
  }

  // Mutable so that Invoke, which callers hold as const, can sweep what its handlers removed.
  mutable std::deque<Entry> entries_;
  mutable Frame* frames_ = nullptr;
  mutable bool removedWhileInvoking_ = false;
  int count_ = 0;
  int nextId_ = 1;
};

}  // namespace engine
