#pragma once
// The light colour mode of every screen. The screens are built in the dark mode's palette; this
// pass gives each element drawn in that palette its light counterpart (a ColorModeLook). Screens
// built later from templates (dialogs) take the same pass over their own part.
#include <vector>

namespace engine {
class GameObject;
class Graphic;
class World;
}  // namespace engine

namespace Vantile::Scene {

class ColorModeSetup {
 public:
  // Everything in the world (after all screens exist).
  static void AddLooks(engine::World& world);
  // One part, such as a dialog just made from its template.
  static void AddLooks(engine::GameObject& root);

 private:
  static void AddLooks(const std::vector<engine::Graphic*>& graphics);
};

}  // namespace Vantile::Scene
