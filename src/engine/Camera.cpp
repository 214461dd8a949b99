/*
 * Keeps a list of enabled cameras for each world and converts points between world, viewport and
 * screen space. OnEnable and OnDisable maintain the list, and main() searches it. The conversions
 * all pass through the viewport, so a world point becomes a screen point in two steps and returns
 * by the inverse two. Screen size and camera position are read on every call, so results follow a
 * resize or a move at once.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace engine {
namespace {
// A world's enabled cameras, in the order they were enabled.
struct EnabledList {
  std::vector<Ref<Camera>> cameras;
};
std::vector<Ref<Camera>>& EnabledCameras(World& world) { return world.context().Get<EnabledList>().cameras; }
}  // namespace

void Camera::OnEnable() { EnabledCameras(world()).push_back(Ref<Camera>(this)); }

// Also sweeps out references whose camera no longer exists, so the list does not collect dead
// entries.
void Camera::OnDisable() {
  auto& list = EnabledCameras(world());
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const Ref<Camera>& r) { return r.Get() == nullptr || r.Get() == this; }),
             list.end());
}

Camera* Camera::main() {
  World* w = World::Current();
  return w != nullptr ? main(*w) : nullptr;
}

// A tagged camera wins as soon as it is met; the first usable one is only remembered as a fallback
// in case no tag turns up.
Camera* Camera::main(World& world) {
  Camera* first = nullptr;
  for (const auto& ref : EnabledCameras(world)) {
    Camera* c = ref.Get();
    if (c == nullptr || &c->world() != &world || !c->isActiveAndEnabled()) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (first == nullptr) first = c;
  }
  return first;
}

int Camera::pixelWidth() const { return gameObject().world().GetSystem<Screen>().width(); }
int Camera::pixelHeight() const { return gameObject().world().GetSystem<Screen>().height(); }

float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

float Camera::pixelsPerUnit() const {
  return orthographicSize > 0 ? static_cast<float>(pixelHeight()) / (2 * orthographicSize) : 0.0f;
}

// With orthographicSize 5 on a 1080 x 1920 screen the view is 10 high and 5.625 wide, so a point
// 2.5 above the camera gets y = 0.75.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 cam = transform().position();
  float h = 2 * orthographicSize;
  float w = h * aspect();
  // A view without height would divide by zero below, so every point lands in the centre.
  if (h <= 0) return {0.5f, 0.5f, world.z - cam.z};
  return {(world.x - cam.x) / w + 0.5f, (world.y - cam.y) / h + 0.5f, world.z - cam.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  Vec3 cam = transform().position();
  float h = 2 * orthographicSize;
  float w = h * aspect();
  return {cam.x + (viewport.x - 0.5f) * w, cam.y + (viewport.y - 0.5f) * h, cam.z + viewport.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  return {screen.x / static_cast<float>(std::max(1, pixelWidth())),
          screen.y / static_cast<float>(std::max(1, pixelHeight())), screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

}  // namespace engine
