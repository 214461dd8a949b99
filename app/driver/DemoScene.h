#pragma once
// A small scene shown before the game is built in: a title, coloured blocks, hexagons, the
// interface icons, a bar and a line, laid out for the given screen. It exercises every kind of
// drawing the backends offer, so the window and screenshots can be checked at a glance.
namespace engine {
class World;
}

namespace driver {

class DemoScene {
 public:
  static void Build(engine::World& world, int screenWidth, int screenHeight);
};

}  // namespace driver
