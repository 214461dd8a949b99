#include "engine/WorldContext.h"

#include <stdexcept>
#include <string>

#include "engine/World.h"

namespace engine {
namespace {

// The context a worker was bound to; empty on threads that work for the current world.
thread_local std::shared_ptr<WorldContext> bound;

const std::shared_ptr<WorldContext>& Outside() {
  // Never freed: code outside any world may run during static destruction.
  static auto* outside = new std::shared_ptr<WorldContext>(std::make_shared<WorldContext>());
  return *outside;
}

}  // namespace

WorldContext::WorldContext() {
  for (auto& r : raw_) r.store(nullptr, std::memory_order_relaxed);
}

WorldContext::~WorldContext() { Clear(); }

size_t WorldContext::NextSlotTypeId() {
  // Handed out once per type, possibly from a worker's first use of that type.
  static std::atomic<size_t> next{0};
  return next++;
}

WorldContext& WorldContext::Current() {
  if (bound) return *bound;
  if (World* world = World::Current()) return world->context();
  return *Outside();
}

std::shared_ptr<WorldContext> WorldContext::CurrentShared() {
  if (bound) return bound;
  if (World* world = World::Current()) return world->sharedContext();
  return Outside();
}

WorldContext::ThreadBinding::ThreadBinding(std::shared_ptr<WorldContext> context) : previous_(std::move(bound)) {
  bound = std::move(context);
}

WorldContext::ThreadBinding::~ThreadBinding() { bound = std::move(previous_); }

std::shared_ptr<void>& WorldContext::SlotAt(size_t id) {
  if (id >= kMaxSlots) throw std::length_error("WorldContext: more than " + std::to_string(kMaxSlots) + " kinds of state");
  if (id >= slots_.size()) slots_.resize(id + 1);
  return slots_[id];
}

void WorldContext::Clear() {
  for (;;) {
    std::shared_ptr<void> slot;
    {
      std::lock_guard lock(mutex_);
      if (order_.empty()) break;
      const size_t id = order_.back();
      order_.pop_back();
      raw_[id].store(nullptr, std::memory_order_release);
      slot = std::move(slots_[id]);
      slots_[id].reset();
    }
    slot.reset();  // outside the lock: a destructor may ask for slots
  }
}

}  // namespace engine
