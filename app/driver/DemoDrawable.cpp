/*
 * Takes position and rotation from the transform whenever the item is asked for, while Update
 * turns the transform itself by degrees per second times the frame's time.
 */
#include "driver/DemoDrawable.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace driver {

engine::DrawItem DemoDrawable::Item() const {
  engine::DrawItem item = item_;
  const engine::Transform& t = transform();
  engine::Vec3 p = t.position();
  item.center = {p.x, p.y};
  item.rotation = t.rotationZ();
  // A line's points are stored relative to the object; only the copy is shifted, so the offset
  // never adds up over frames.
  if (item.kind == engine::DrawItem::Kind::Line)
    for (auto& point : item.points) point += item.center;
  return item;
}

void DemoDrawable::Update() {
  if (spin_ != 0) transform().localEulerAngles.z += spin_ * world().time().deltaTime;
}

}  // namespace driver
