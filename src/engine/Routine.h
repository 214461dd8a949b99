#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine Blink(int times) {            // take parameters by value
//     for (int i = 0; i < times; ++i) {
//       Toggle();
//       co_await WaitSeconds(0.5f);
//     }
//   }
//   StartRoutine(Blink(3));               // the first step runs inside StartRoutine
//
// Awaitables: NextFrame(), WaitFrames(n), WaitSeconds(s) (scaled game time), WaitRealSeconds(s)
// (still counting at time scale 0), WaitUntil(predicate), WaitWhile(predicate), another Routine
// (started at once; the caller goes on when it ends) and WaitFor(handle) for one already running.
// Keep routine bodies plain member functions: lambdas with captures inside co_await expressions
// trip known compiler bugs.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/FrameClock.h"

namespace engine {

class Component;
class RoutineScheduler;

// Identifies a started routine; stays valid (reading as not running) after it ends.
struct RoutineHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

struct RoutineWait {
  enum class Kind { None, Frames, Seconds, RealSeconds, Until, While, Child };
  Kind kind = Kind::None;
  int64_t frame = 0;       // Frames: resume when frameCount reaches it
  double until = 0;        // Seconds / RealSeconds: resume when the clock reaches it
  int64_t sinceFrame = 0;  // never resume in the frame that began the wait
  std::function<bool()> predicate;
  uint32_t child = 0;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineWait wait;
    RoutineScheduler* scheduler = nullptr;
    uint32_t id = 0;
    Component* owner = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(handle_); }
  // Hands the coroutine frame to the caller (the scheduler).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // co_await on a Routine starts it as a child of the awaiting routine.
  struct ChildAwaiter {
    Handle child;
    uint32_t childId = 0;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_{};
};

// The awaitables. Each only records what the routine waits for; the scheduler checks it.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

WaitAwaiter NextFrame();
WaitAwaiter WaitFrames(int frames);
WaitAwaiter WaitSeconds(float seconds);
WaitAwaiter WaitRealSeconds(float seconds);
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitWhile(std::function<bool()> predicate);
WaitAwaiter WaitFor(RoutineHandle running);

// Runs the routines of one world. Each frame, Tick() resumes every routine whose wait is over, in
// the order they were started; a routine started during a tick first resumes in a later frame.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameClock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Routine routine, Component* owner);
  // A stopped routine never resumes; its frame (and its child's) is freed.
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;
  // Whether `owner` has a routine that has neither ended nor been stopped.
  bool AnyRunningFor(const Component* owner) const;
  void Tick();
  // Real seconds until a routine's wait may end by itself: 0 for one counting frames (or about to
  // run), the time left of the nearest timed wait, infinity when every routine waits on a
  // condition or another routine (conditions are checked whenever a frame comes).
  double SecondsUntilDue() const;
  size_t Count() const { return byId_.size(); }
  const FrameClock& clock() const { return clock_; }

 private:
  friend struct Routine::ChildAwaiter;
  friend struct WaitAwaiter;
  struct Entry {
    Routine::Handle handle;
    uint32_t id = 0;
    uint32_t parent = 0;  // the routine waiting for this one, if any
    uint32_t child = 0;   // the nested routine this one started and waits for
    Component* owner = nullptr;
    bool running = false;
    bool stopped = false;
    // What it waits for, copied from its frame when it suspends, so the check of each frame does
    // not reach into every coroutine frame (conditions are still read from there).
    RoutineWait::Kind waitKind = RoutineWait::Kind::None;
    int64_t waitFrame = 0;
    int64_t waitSinceFrame = 0;
    double waitUntil = 0;
    uint32_t waitChild = 0;
  };
  uint32_t Register(Routine::Handle h, Component* owner, uint32_t parent);
  bool Ready(const Entry& e) const;
  void Resume(Entry& e);
  void Finish(Entry& e);
  void Free(Entry& e);
  void Compact();

  const FrameClock& clock_;
  uint32_t nextId_ = 1;
  std::vector<Entry*> order_;
  std::unordered_map<uint32_t, std::unique_ptr<Entry>> byId_;
  bool needsCompact_ = false;
};

}  // namespace engine
