#pragma once
// The tutorial's scene values: its two scripts, read from the assets, and the hand that shows the
// way, with the pictures of the faded copy it carries.
#include "engine/World.h"

namespace Vantile {
class Tutorial;
}

namespace Vantile::Scene {

class TutorialSetup {
 public:
  static constexpr const char* BlocksScriptPath = "Tutorial/BlocksTutorial";
  static constexpr const char* HexScriptPath = "Tutorial/HexTutorial";

  static void Build(engine::World& world, Tutorial& tutorial);
};

}  // namespace Vantile::Scene
