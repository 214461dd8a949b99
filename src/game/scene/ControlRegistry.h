#pragma once
// The named controls of the scene ("blocks", "pause", "rotate 1", ...) that scripts and bots press
// the way a finger does. The scene registers each control's rectangle when it builds it; a reload
// builds a new scene, which starts a new registry. Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "game/EngineForward.h"
#include "game/WorldState.h"

namespace engine {
class World;
}

namespace Vantile::Scene {

class ControlRegistry {
 public:
  static void Clear();
  static void Register(const std::string& name, engine::RectTransform* control);
  // Every control of that name still alive, in the order they were registered.
  static std::vector<engine::RectTransform*> Controls(const std::string& name);
  // The screen point to press for the visible, topmost control of that name: the centre of a
  // control that is active, inside the top panel or dialog of the panel stack when one is open,
  // and that a pointer at its centre reaches (nothing covers it).
  // False when no control of that name is visible.
  static bool FindPressPoint(engine::World& world, const std::string& name, engine::Vec2& point);
  static std::vector<std::string> Names();

 private:
  struct PerWorld {
    std::vector<std::pair<std::string, engine::Ref<engine::RectTransform>>> _controls;
  };
  static PerWorld& perWorld() { return Vantile::WorldState<PerWorld>(); }
};

}  // namespace Vantile::Scene
