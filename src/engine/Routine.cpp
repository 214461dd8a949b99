/*
 * Runs coroutines step by step on the caller's thread. Start registers a routine and runs it to
 * its first suspension; the awaiter leaves a RoutineWait in the promise, Resume copies it into the
 * Entry, and later Ticks check it until the routine may go on. Live entries are owned by byId_ and
 * listed in start order in order_. Free destroys the coroutine frame at once but leaves the Entry
 * object in order_ for Compact to delete, since callers up the stack may still hold a reference to
 * it.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-7;  // float durations must not miss a frame boundary
}

// A routine that throws counts as ended: it goes on to its final suspend point, so Resume finds it
// done and a waiting parent continues as after a normal end.
void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed with an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Runs the child's first step inside the parent's co_await. The child's id is stored in the
// parent's entry before that step, so if the step stops the parent, Free still finds the child and
// stops it too. Returning false lets the parent run on without suspending.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  auto* scheduler = parent.promise().scheduler;
  Handle h = child;
  child = {};
  childId = scheduler->Register(h, parent.promise().owner, parent.promise().id);
  scheduler->byId_.at(parent.promise().id)->child = childId;
  auto& entry = *scheduler->byId_.at(childId);
  scheduler->Resume(entry);
  // Stopped by its child's first step: suspend so the scheduler frees it, never run on.
  if (scheduler->byId_.at(parent.promise().id)->stopped) return true;
  if (!scheduler->IsRunning(RoutineHandle{childId})) return false;  // ended in its first step
  parent.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0, 0, 0, {}, childId};
  return true;
}

// Turns the relative amount set by the factory functions into an absolute due point, counted from
// the co_await and not from when the awaitable was made: WaitFrames(3) awaited at frame 10 is due
// at frame 13.
void WaitAwaiter::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  const FrameClock& clock = p.scheduler->clock();
  RoutineWait w = std::move(wait);
  w.sinceFrame = clock.frameCount;
  switch (w.kind) {
    case RoutineWait::Kind::Frames: w.frame += clock.frameCount; break;
    case RoutineWait::Kind::Seconds: w.until += clock.time; break;
    case RoutineWait::Kind::RealSeconds: w.until += clock.unscaledTime; break;
    default: break;
  }
  p.wait = std::move(w);
}

WaitAwaiter NextFrame() { return WaitFrames(1); }
WaitAwaiter WaitFrames(int frames) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Frames;
  // Zero and negative counts become 1, so a loop around WaitFrames(0) still lets the frame end.
  w.frame = std::max(1, frames);
  return {std::move(w)};
}
WaitAwaiter WaitSeconds(float seconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Seconds;
  w.until = seconds;
  return {std::move(w)};
}
WaitAwaiter WaitRealSeconds(float seconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::RealSeconds;
  w.until = seconds;
  return {std::move(w)};
}
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Until;
  w.predicate = std::move(predicate);
  return {std::move(w)};
}
WaitAwaiter WaitWhile(std::function<bool()> predicate) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::While;
  w.predicate = std::move(predicate);
  return {std::move(w)};
}
// The other routine is named in the wait alone, not in Entry::child, so stopping the waiter leaves
// it running. If it has already ended, the waiter still suspends and goes on when Tick next checks
// it.
WaitAwaiter WaitFor(RoutineHandle running) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Child;
  w.child = running.id;
  return {std::move(w)};
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

uint32_t RoutineScheduler::Register(Routine::Handle h, Component* owner, uint32_t parent) {
  auto entry = std::make_unique<Entry>();
  entry->handle = h;
  entry->id = nextId_++;
  // 0 is skipped on wrap-around because it means "no routine" in a handle and "no parent" in an
  // entry.
  if (nextId_ == 0) nextId_ = 1;
  entry->owner = owner;
  entry->parent = parent;
  auto& p = h.promise();
  p.scheduler = this;
  p.id = entry->id;
  p.owner = owner;
  order_.push_back(entry.get());
  uint32_t id = entry->id;
  byId_.emplace(id, std::move(entry));
  return id;
}

// An empty routine gives handle 0. One that ends in its first step is already freed on return, so
// its nonzero handle reads as not running.
RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  if (!routine) return {};
  uint32_t id = Register(routine.Release(), owner, 0);
  Resume(*byId_.at(id));
  return RoutineHandle{id};
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  auto it = byId_.find(handle.id);
  return it != byId_.end() && !it->second->stopped;
}

bool RoutineScheduler::Ready(const Entry& e) const {
  switch (e.waitKind) {
    case RoutineWait::Kind::None: return true;
    case RoutineWait::Kind::Frames: return clock_.frameCount >= e.waitFrame;
    // WaitSeconds(0) is due at once, but the frame test holds it to a later frame. The tolerance
    // matters because 0.1f is about 0.1000000015 as a double: counted from 0, a clock at 0.1 would
    // just miss it.
    case RoutineWait::Kind::Seconds:
      return clock_.frameCount > e.waitSinceFrame && clock_.time + kTimeEpsilon >= e.waitUntil;
    case RoutineWait::Kind::RealSeconds:
      return clock_.frameCount > e.waitSinceFrame && clock_.unscaledTime + kTimeEpsilon >= e.waitUntil;
    case RoutineWait::Kind::Until: {
      if (clock_.frameCount <= e.waitSinceFrame) return false;
      const RoutineWait& w = e.handle.promise().wait;
      // An empty predicate counts as false: WaitUntil then never ends by itself, while WaitWhile
      // ends at its first check in a later frame.
      return w.predicate && w.predicate();
    }
    case RoutineWait::Kind::While: {
      if (clock_.frameCount <= e.waitSinceFrame) return false;
      const RoutineWait& w = e.handle.promise().wait;
      return !(w.predicate && w.predicate());
    }
    case RoutineWait::Kind::Child: return !IsRunning(RoutineHandle{e.waitChild});
  }
  return true;
}

double RoutineScheduler::SecondsUntilDue() const {
  double due = std::numeric_limits<double>::infinity();
  for (const Entry* e : order_) {
    if (!e->handle || e->stopped || e->running) continue;
    switch (e->waitKind) {
      case RoutineWait::Kind::None:
      case RoutineWait::Kind::Frames: return 0;
      // Game seconds are divided by the scale to give real ones: 2 left at scale 0.5 are 4 real
      // seconds.
      case RoutineWait::Kind::Seconds:
        // Scaled time stands still at time scale 0: such a wait ends only once something else
        // sets the scale again.
        if (clock_.timeScale > 0) due = std::min(due, std::max(0.0, (e->waitUntil - clock_.time) / clock_.timeScale));
        break;
      case RoutineWait::Kind::RealSeconds: due = std::min(due, std::max(0.0, e->waitUntil - clock_.unscaledTime)); break;
      case RoutineWait::Kind::Until:
      case RoutineWait::Kind::While:
      case RoutineWait::Kind::Child: break;
    }
  }
  return due;
}

// The old wait is cleared before the step, and a co_await inside resume() writes the new one.
// While running is set, Stop just marks the entry, because destroying a coroutine that is not
// suspended is undefined behaviour; the mark is acted on here once it suspends.
void RoutineScheduler::Resume(Entry& e) {
  e.handle.promise().wait = RoutineWait{};
  e.waitKind = RoutineWait::Kind::None;
  e.running = true;
  e.handle.resume();
  e.running = false;
  if (e.stopped) {
    Free(e);
  } else if (e.handle.done()) {
    Finish(e);
  } else {
    const RoutineWait& w = e.handle.promise().wait;
    e.waitKind = w.kind;
    e.waitFrame = w.frame;
    e.waitSinceFrame = w.sinceFrame;
    e.waitUntil = w.until;
    e.waitChild = w.child;
  }
}

void RoutineScheduler::Finish(Entry& e) {
  uint32_t parent = e.parent;
  uint32_t id = e.id;
  Free(e);
  // A parent waiting on this routine goes on in the same frame.
  auto it = byId_.find(parent);
  if (it != byId_.end()) {
    Entry& p = *it->second;
    const RoutineWait& w = p.handle.promise().wait;
    // A parent whose child ends in its first step is still running inside
    // ChildAwaiter::await_suspend, so it is passed over here and continues from there.
    if (!p.stopped && !p.running && w.kind == RoutineWait::Kind::Child && w.child == id) Resume(p);
  }
}

void RoutineScheduler::Free(Entry& e) {
  uint32_t id = e.id;
  // Set before destroy(), so a destructor of the routine's locals that stops the same routine
  // returns early and does not destroy the frame twice.
  e.stopped = true;
  if (e.handle) e.handle.destroy();
  e.handle = {};
  needsCompact_ = true;
  // A nested routine dies with the routine that waits for it.
  uint32_t child = e.child;
  auto node = byId_.find(id);
  std::unique_ptr<Entry> keep;
  if (node != byId_.end()) {
    keep = std::move(node->second);
    byId_.erase(node);
    // The entry object itself stays alive in order_ until Compact; park it.
    keep.release();
  }
  // The child's id stays in the entry after that child has ended; Stop then finds no such id and
  // does nothing.
  if (child != 0) Stop(RoutineHandle{child});
}

// A child stopped this way does not pass through Finish; its parent goes on when Tick next finds
// the child no longer running.
void RoutineScheduler::Stop(RoutineHandle handle) {
  auto it = byId_.find(handle.id);
  if (it == byId_.end()) return;
  Entry& e = *it->second;
  if (e.stopped) return;
  if (e.running) {
    e.stopped = true;  // freed when it suspends
    return;
  }
  Free(e);
}

bool RoutineScheduler::AnyRunningFor(const Component* owner) const {
  for (const auto* e : order_)
    if (e->owner == owner && e->handle && !e->stopped) return true;
  return false;
}

void RoutineScheduler::StopAll(const Component* owner) {
  // Ids are gathered first because one Stop may also free a nested child; a later Stop of that
  // child's id is harmless.
  std::vector<uint32_t> ids;
  for (auto* e : order_)
    if (e->owner == owner && e->handle && !e->stopped) ids.push_back(e->id);
  for (uint32_t id : ids) Stop(RoutineHandle{id});
}

void RoutineScheduler::StopEverything() {
  std::vector<uint32_t> ids;
  for (auto* e : order_)
    if (e->handle && !e->stopped) ids.push_back(e->id);
  for (uint32_t id : ids) Stop(RoutineHandle{id});
  Compact();
}

void RoutineScheduler::Tick() {
  // The size is fixed here so that routines started during the loop are not visited by it.
  // Indexing is needed because Start may reallocate order_.
  size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry* e = order_[i];
    if (!e->handle || e->stopped || e->running) continue;
    if (Ready(*e)) Resume(*e);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  std::vector<Entry*> kept;
  kept.reserve(order_.size());
  for (auto* e : order_) {
    // A running entry stays, since Resume still writes to it after the coroutine returns.
    if (e->handle || e->running) {
      kept.push_back(e);
    } else if (!byId_.count(e->id)) {
      delete e;  // parked by Free
    } else {
      kept.push_back(e);
    }
  }
  order_.swap(kept);
}

}  // namespace engine
