/*
 * Sets the orthographic size from the screen's shape, on waking and again each frame.
 */
#include "game/scene/CameraFit.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace Vantile::Scene {

float CameraFit::SizeFor(float aspect, float viewHalfHeight, float minViewWidth) {
  if (aspect <= 0) return viewHalfHeight;
  // With the default values, an aspect of 0.5 needs 11.2 / 1 = 11.2, which widens the view; at 0.6
  // the width needs only about 9.33, so 9.8 stays.
  return std::max(viewHalfHeight, minViewWidth / (2 * aspect));
}

void CameraFit::Fit() {
  auto* camera = gameObject().GetComponent<engine::Camera>();
  const engine::Screen& screen = world().GetSystem<engine::Screen>();
  if (camera == nullptr || screen.height() <= 0) return;
  const float aspect = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
  const float size = SizeFor(aspect, viewHalfHeight, minViewWidth);
  if (camera->orthographicSize != size) camera->orthographicSize = size;
}

}  // namespace Vantile::Scene
