#pragma once
// Holds the services the game's managers share: the level table, read from "Levels/level_scores".
#include <memory>

#include "game/base/Singleton.h"

namespace Vantile {

class ILevelConfigService;

class ServicesController : public Singleton<ServicesController> {
 public:
  static constexpr const char* LevelScoresPath = "Levels/level_scores";

  std::shared_ptr<ILevelConfigService> LevelConfigService() const { return _levelConfigService; }

 protected:
  void Awake() override;

 private:
  std::shared_ptr<ILevelConfigService> _levelConfigService;
};

}  // namespace Vantile
