#pragma once
// Starts the cloud-services platform at start-up; a failure is only logged.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Vantile {

class InitializeCloudServices : public engine::Component {
 public:
  std::string environment = "production";

 protected:
  void Awake() override;
  void Start() override;

 private:
  static inline engine::Ref<InitializeCloudServices> _instance;
};

}  // namespace Vantile
