#pragma once
// The game's background: the clear colour of the camera that draws the board and the main screen,
// set by the colour mode.
#include "engine/Math.h"
#include "engine/Object.h"
#include "game/EngineForward.h"
#include "game/SceneAccess.h"
#include "game/base/Singleton.h"

namespace engine {
class Camera;
}

namespace Vantile::UI {

class GameBackground : public Singleton<GameBackground> {
 public:
  void SetColor(engine::Color color);

 protected:
  // Without a camera from the scene, the one on its own object.
  void Awake() override;

 private:
  friend class Vantile::Scene::SceneSetup;
  engine::Ref<engine::Camera> _camera;  // set in the scene
};

}  // namespace Vantile::UI
