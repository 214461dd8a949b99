#pragma once
// The game's background: the clear colour of the camera that draws the board and the main screen,
// set by the colour mode.
#include "engine/Math.h"
#include "engine/Object.h"
#include "game/EngineForward.h"
#include "game/base/Singleton.h"

namespace engine {
class Camera;
}

namespace Vantile::UI {

class GameBackground : public Singleton<GameBackground> {
 public:
  void SetColor(engine::Color color);

  struct Config {
    engine::Ref<engine::Camera> camera;  // the camera whose clear colour is the background
  };
  void Configure(const Config& config) { _camera = config.camera; }

 protected:
  // Without a camera from the scene, the one on its own object.
  void Awake() override;

 private:
  engine::Ref<engine::Camera> _camera;
};

}  // namespace Vantile::UI
