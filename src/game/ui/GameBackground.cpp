/*
 * Hands a colour to a camera as its clear colour. The camera comes from Configure or, if none is
 * set when Awake runs, from the component's own object.
 */
#include "game/ui/GameBackground.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "game/base/Logging.h"

namespace Vantile::UI {

void GameBackground::Awake() {
  if (_camera.Get() == nullptr) _camera = engine::Ref<engine::Camera>(gameObject().GetComponent<engine::Camera>());
}

void GameBackground::SetColor(engine::Color color) {
  engine::Camera* camera = _camera.Get();
  if (camera == nullptr) {
    Logging::LogWarning("The game background has no camera");
    return;
  }
  camera->backgroundColor = color;
}

}  // namespace Vantile::UI
