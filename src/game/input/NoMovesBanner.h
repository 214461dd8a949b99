#pragma once
// The end-of-game notice: says how many revives are left, fades out, then hands control back to
// the game-end flow.
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/Sequence.h"
#include "game/EngineForward.h"
#include "game/IBusy.h"
#include "game/SceneAccess.h"
#include "game/ui/Singleton.h"

namespace Vantile {

class NoMovesBanner : public Singleton<NoMovesBanner>, public IBusy {
 public:
  static constexpr float FadeInSeconds = 2.5f;
  static constexpr float FadeOutSeconds = 0.1f;
  static constexpr float SquareBannerY = 152;  // local height over the board's middle
  static constexpr float HexBannerY = 114;

  // `callback` (may be empty) runs once when the banner has faded out.
  void Show(std::function<void()> callback);
  // Whether the banner is on its way in or out.
  bool Showing() const;
  Busy BusyNow() const override { return Showing() ? Busy::Moving : Busy::Resting; }

 private:
  friend class Vantile::Scene::SceneSetup;
  engine::Ref<engine::CanvasGroup> _banner;  // set in the scene
  engine::Ref<engine::Text> _bannerText;     // set in the scene
  std::string _bannerMessage = "{0} revives remaining";
  engine::Sequence _sequence;
};

}  // namespace Vantile
