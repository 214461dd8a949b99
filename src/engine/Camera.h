#pragma once
// An orthographic camera looking along +z from its object's position. It maps world space to the
// screen (pixels, origin at the lower left) and to the viewport (0..1 across the view).
//
// The view is 2 x orthographicSize world units high and aspect() times that wide, centred on the
// camera's x and y. The z of a screen or viewport point is the depth in front of the camera:
// world z minus the camera's z. The camera's rotation is not used.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Cloneable<Camera> {
 public:
  using EngineKindOf = Camera;
  static constexpr uint32_t kEngineKind = ComponentKind::kCamera;
  Camera() { AddEngineKind(kEngineKind); }

  float orthographicSize = 5;
  Color backgroundColor{0, 0, 0, 1};  // the clear colour of a frame seen through this camera

  // The first enabled camera of the running world tagged "MainCamera", else its first enabled
  // camera, else nullptr.
  static Camera* main();
  static Camera* main(World& world);

  float aspect() const;  // screen width / height
  int pixelWidth() const;
  int pixelHeight() const;
  // Screen pixels per world unit (the same on both axes).
  float pixelsPerUnit() const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
