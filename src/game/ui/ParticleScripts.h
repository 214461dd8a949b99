#pragma once
// A short-lived effect object: the first time it becomes active it removes itself
// `particleDestroyTime` seconds later, so a spawned burst never needs anyone to clean it up.
#include "engine/Component.h"

namespace Vantile {

class ParticleScripts : public engine::Component {
 public:
  float particleDestroyTime = 0.5f;

 protected:
  void Start() override;

 private:
  engine::Routine DestroyLater(float seconds);
};

}  // namespace Vantile
