#include "engine/Object.h"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero handle is none
  std::vector<uint32_t> freeSlots;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry();
  return *registry;
}

}  // namespace

Object::Object() { Register(); }
Object::Object(const Object&) { Register(); }

void Object::Register() {
  auto& r = TheRegistry();
  if (r.freeSlots.empty()) {
    r.slots.push_back(Slot{});
    slot_ = static_cast<uint32_t>(r.slots.size() - 1);
  } else {
    slot_ = r.freeSlots.back();
    r.freeSlots.pop_back();
  }
  r.slots[slot_].object = this;
  generation_ = r.slots[slot_].generation;
}

Object::~Object() {
  auto& r = TheRegistry();
  auto& s = r.slots[slot_];
  s.object = nullptr;
  if (++s.generation == 0) s.generation = 1;
  r.freeSlots.push_back(slot_);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
  auto& r = TheRegistry();
  if (slot == 0 || slot >= r.slots.size()) return nullptr;
  const auto& s = r.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
