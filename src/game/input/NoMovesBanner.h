#pragma once
// The end-of-game notice: says how many revives are left, fades out, then hands control back to
// the game-end flow.
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/Sequence.h"
#include "game/EngineForward.h"
#include "game/base/IBusy.h"
#include "game/base/Singleton.h"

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
  // Read-backs for the driver: on screen (active and not faded out), and the line it shows.
  bool Visible() const;
  std::string ShownText() const;

  struct Config {
    engine::Ref<engine::CanvasGroup> banner;
    engine::Ref<engine::Text> bannerText;
    std::string bannerMessage = "{0} revives remaining";  // "{0}" is the revives left
  };
  void Configure(const Config& config) {
    _banner = config.banner;
    _bannerText = config.bannerText;
    _bannerMessage = config.bannerMessage;
  }

 private:
  engine::Ref<engine::CanvasGroup> _banner;
  engine::Ref<engine::Text> _bannerText;
  std::string _bannerMessage = Config{}.bannerMessage;
  engine::Sequence _sequence;
};

}  // namespace Vantile
