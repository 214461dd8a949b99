#pragma once
// Marks its object to survive scene reloads.
#include "engine/Component.h"

namespace Vantile {

class DDOL : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace Vantile
