#pragma once
// The parts of one world that can be busy (IBusy), taken up as they are added: asking every
// component each frame whether it is one cost more than the frame itself.
#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/System.h"
#include "game/base/IBusy.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace Vantile::Probe {

class BusyParts : public engine::System {
 public:
  // The strongest answer of the world's live parts now.
  Busy Strongest(engine::World& world);

 private:
  void TakeUpNew(engine::World& world);

  struct Part {
    engine::Ref<engine::Component> component;
    const IBusy* busy = nullptr;
  };
  std::vector<Part> parts_;
  uint64_t nextUnseen_ = 0;  // the serial of the first component not looked at yet
};

}  // namespace Vantile::Probe
