/*
 * Converts the safe rectangle from screen pixels into the panel's anchors on enable and on each
 * update, so a changed screen size or safe area is picked up without an event. Awake caches the
 * RectTransform that Fit writes to.
 */
#include "game/base/ScreenSafeArea.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace Vantile::UI {

void ScreenSafeArea::Awake() {
  // Several panels may follow the safe area; they all report the same one.
  if (_instance.Get() == nullptr) _instance = this;
  _rect = gameObject().GetComponent<engine::RectTransform>();
}

engine::Rect ScreenSafeArea::GetSafeRect() const {
  return emulate ? emulatedSafeArea : world().GetSystem<engine::Screen>().safeArea();
}

engine::Rect ScreenSafeArea::SafeRectOf(engine::World& world) {
  // An instance living in another world is passed over, so its emulated area never leaks into this
  // one.
  if (ScreenSafeArea* area = Instance(); area != nullptr && &area->world() == &world) return area->GetSafeRect();
  return world.GetSystem<engine::Screen>().safeArea();
}

void ScreenSafeArea::Fit() {
  engine::RectTransform* rt = _rect.Get();
  const engine::Screen& screen = world().GetSystem<engine::Screen>();
  if (rt == nullptr || screen.width() <= 0 || screen.height() <= 0) return;
  const engine::Rect safe = GetSafeRect();
  const auto w = static_cast<float>(screen.width());
  const auto h = static_cast<float>(screen.height());
  // On a 1000 by 2000 screen, a safe area from y 100 to 1900 gives vertical anchors 0.05 and 0.95.
  rt->anchorMin = {safe.x / w, safe.y / h};
  rt->anchorMax = {(safe.x + safe.width) / w, (safe.y + safe.height) / h};
  rt->sizeDelta = {0, 0};
  rt->anchoredPosition = {0, 0};
}

}  // namespace Vantile::UI
