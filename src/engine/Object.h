#pragma once
// Identity of engine objects (game objects and components) and the handles that refer to them.
//
// Every object takes a slot in one registry; a handle (`Ref<T>`) is the slot and its generation.
// When an object is destroyed its slot's generation moves on, so every handle to it reads as none
// from then on instead of dangling. Main thread only.
#include <cstdint>
#include <vector>

namespace engine {

class Object {
 public:
  Object();
  // A copy is a new object with an identity of its own.
  Object(const Object&);
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

  // The live object in a slot of that generation, or nullptr. Every handle read comes here, so
  // it reads the registry's slots without a call.
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    if (slot == 0 || slot >= slotCount_) return nullptr;
    const Slot& s = slots_[slot];
    return s.generation == generation ? s.object : nullptr;
  }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  struct Registry;
  static Registry& TheRegistry();
  void Register();

  // The registry's slots as they stand (moved on whenever the registry grows).
  static inline const Slot* slots_ = nullptr;
  static inline uint32_t slotCount_ = 0;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// A handle to an engine object that reads as none once the object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a none handle converts from nullptr
  Ref(T* object) {        // NOLINT: handles are made from live objects freely
    if (object != nullptr) {
      slot_ = object->slot();
      generation_ = object->generation();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT: upcasts

  T* Get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(Object::Resolve(slot_, generation_));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* o) const { return Get() == o; }
  // Two handles to the same object compare equal; a stale handle is none.
  void Reset() { slot_ = generation_ = 0; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
