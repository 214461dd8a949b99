#pragma once
// The revive offer, shown at a game's end once the stored revives are used up: one more revive
// for watching an advertisement, with a countdown that counts as "no" when it runs out. The panel
// only raises events; NoMoreMovesController holds the behaviour.
#include "engine/Event.h"
#include "engine/Object.h"
#include "game/EngineForward.h"
#include "game/ui/PanelBase.h"

class TextTimer;

namespace Vantile::UI {

class NoMoreMovesPanel : public PanelBase<NoMoreMovesPanel> {
 public:
  // Starts the countdown, then fades in.
  void Show() override;

  // Bound to the buttons in the scene; both stop the countdown.
  void YesClick();
  void NoClick();

  engine::Event<> OnYesClicked;
  engine::Event<> OnNoClicked;

  struct Config {
    engine::Ref<TextTimer> timer;  // the offer's countdown
  };
  void Configure(const Config& config) { _timer = config.timer; }

 protected:
  void Start() override;
  // The revive offer waits on the player (its countdown runs on).
  Busy BusyWhileShown() const override { return Busy::AwaitingPlayer; }

 private:
  engine::Ref<TextTimer> _timer;
};

}  // namespace Vantile::UI
