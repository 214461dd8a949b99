#pragma once
// State that belongs to one world: a store of typed slots, each made on first use and destroyed
// with the world (the newest first). The engine knows nothing of what the game keeps here; a
// scene reload leaves the slots alone.
//
// Current() is the running world's context. A worker thread started by the world's code is bound
// to that world's context (ThreadBinding), so it reads the same slots; code that runs with no world
// at all (a test of a plain function) gets a context of its own that lasts the process.
//
// Slots may be made and found from any thread. A slot's contents are its owner's business: one a
// worker reaches must guard itself, and the worker takes it with Share(), which holds it alive
// should the world end meanwhile.
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class WorldContext {
 public:
  WorldContext();
  ~WorldContext();
  WorldContext(const WorldContext&) = delete;
  WorldContext& operator=(const WorldContext&) = delete;

  // The context of the world this thread works for.
  static WorldContext& Current();
  static std::shared_ptr<WorldContext> CurrentShared();

  // While one lives, Current() on this thread is the given context.
  class ThreadBinding {
   public:
    explicit ThreadBinding(std::shared_ptr<WorldContext> context);
    ~ThreadBinding();
    ThreadBinding(const ThreadBinding&) = delete;
    ThreadBinding& operator=(const ThreadBinding&) = delete;

   private:
    std::shared_ptr<WorldContext> previous_;
  };

  // The slot of type T, made (value-initialized) the first time it is asked for.
  template <class T>
  T& Get() {
    const size_t id = SlotTypeId<T>();
    if (void* found = id < kMaxSlots ? raw_[id].load(std::memory_order_acquire) : nullptr)
      return *static_cast<T*>(found);
    return *Share<T>();
  }
  // The same slot, held: it lives on while the pointer does, even past the world's end.
  template <class T>
  std::shared_ptr<T> Share() {
    const size_t id = SlotTypeId<T>();
    std::lock_guard lock(mutex_);
    std::shared_ptr<void>& slot = SlotAt(id);
    if (!slot) {
      slot = std::make_shared<T>();
      order_.push_back(id);
      raw_[id].store(slot.get(), std::memory_order_release);
    }
    return std::static_pointer_cast<T>(slot);
  }
  // The slot of type T when it was made already; nullptr otherwise.
  template <class T>
  T* Find() const {
    const size_t id = SlotTypeId<T>();
    return id < kMaxSlots ? static_cast<T*>(raw_[id].load(std::memory_order_acquire)) : nullptr;
  }
  // Lets go of every slot, the newest first (a later slot may refer to an earlier one); a slot's
  // destructor may ask for slots again, which are let go of in turn.
  void Clear();

 private:
  // Enough for every kind of state the game keeps; SlotAt refuses more.
  static constexpr size_t kMaxSlots = 512;
  static size_t NextSlotTypeId();
  template <class T>
  static size_t SlotTypeId() {
    static const size_t id = NextSlotTypeId();
    return id;
  }
  std::shared_ptr<void>& SlotAt(size_t id);  // under mutex_

  std::mutex mutex_;
  std::vector<std::shared_ptr<void>> slots_;  // by SlotTypeId
  std::vector<size_t> order_;                 // the ids in the order their slots were made
  std::array<std::atomic<void*>, kMaxSlots> raw_{};
};

}  // namespace engine
