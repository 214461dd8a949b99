#pragma once
// One skin button of the skin panel: its preview, the watch-an-ad marker while the skin is locked,
// and the short celebration when it is unlocked.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "game/EngineForward.h"

namespace Vantile::UI {

class SkinSelectionView : public engine::Component {
 public:
  static constexpr float AnimDuration = 1.1f;

  // The ad marker is shown exactly while the skin is locked.
  void SetLocked(bool locked);
  bool IsLocked() const;
  // The preview turns fully opaque white, the button punches in scale and rotation, and the
  // line-clear sound plays once.
  void UnlockSkinAnimation();

  engine::Vec3 PunchScale{0.4f, 0.4f, 0.4f};
  engine::Vec3 PunchRotation{0, 0, 12};

  struct Config {
    engine::Ref<engine::Image> image;     // the preview
    engine::Ref<engine::GameObject> adIcon;
  };
  void Configure(const Config& config) {
    _image = config.image;
    _adIcon = config.adIcon;
  }

 private:
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::GameObject> _adIcon;
};

}  // namespace Vantile::UI
