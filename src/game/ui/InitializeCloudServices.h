#pragma once
// Starts the cloud-services platform at start-up; a failure is only logged.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/WorldState.h"

namespace Vantile {

class InitializeCloudServices : public engine::Component {
 public:
  std::string environment = "production";

 protected:
  void Awake() override;
  void Start() override;

 private:
  static engine::Ref<InitializeCloudServices>& _instance() { return Vantile::RegisteredInstance<InitializeCloudServices>(); }
};

}  // namespace Vantile
