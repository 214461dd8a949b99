#pragma once
// Fits a user-interface panel to the screen's safe area (the part no notch, rounded corner or
// gesture bar covers) every frame, and tells the layout where that area is.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Rect.h"
#include "game/EngineForward.h"

namespace Vantile::UI {

class ScreenSafeArea : public engine::Component {
 public:
  static ScreenSafeArea* Instance() { return _instance.Get(); }

  bool emulate = false;             // use emulatedSafeArea in place of the screen's own
  engine::Rect emulatedSafeArea;    // screen pixels, origin at the lower left

  // The safe area in screen pixels: the emulated one when `emulate` is set, else the screen's.
  engine::Rect GetSafeRect() const;
  // The same for a world with no ScreenSafeArea in it: the screen's own.
  static engine::Rect SafeRectOf(engine::World& world);

 protected:
  void Awake() override;
  void Update() override { Fit(); }
  void OnEnable() override { Fit(); }

 private:
  void Fit();

  engine::Ref<engine::RectTransform> _rect;
  static inline engine::Ref<ScreenSafeArea> _instance;
};

}  // namespace Vantile::UI
