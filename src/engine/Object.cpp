#include "engine/Object.h"

namespace engine {

struct Object::Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero handle is none
  std::vector<uint32_t> freeSlots;
};

Object::Registry& Object::TheRegistry() {
  static Registry* registry = new Registry();  // never freed: objects may outlive static destruction
  return *registry;
}

Object::Object() { Register(); }
Object::Object(const Object&) { Register(); }

void Object::Register() {
  auto& r = TheRegistry();
  if (r.freeSlots.empty()) {
    r.slots.push_back(Slot{});
    slot_ = static_cast<uint32_t>(r.slots.size() - 1);
    slots_ = r.slots.data();
    slotCount_ = static_cast<uint32_t>(r.slots.size());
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

}  // namespace engine
