#pragma once
// The main screen: mode buttons, sound and music toggles, rating and rankings. It only raises
// events; MainScreenController holds the behaviour.
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "game/EngineForward.h"
#include "game/ui/SoundMusicPanel.h"

namespace Vantile::UI {

class MainScreen : public SoundMusicPanel<MainScreen> {
 public:
  engine::Event<> OnBlocksClick;
  engine::Event<> OnHexClick;
  engine::Event<> OnRateUsClick;
  engine::Event<> OnRankingsClick;
  engine::Event<> OnMultipleTitleClick;
  engine::Event<> OnReloadMainScreen;

  // Bound to the buttons in the scene.
  void BlocksClick();
  void HexClick();
  void RateUSClick();
  void RankingsClick();
  // The tenth tap raises OnMultipleTitleClick, once.
  void TitleClick();

  void SetColorMode(bool lightMode);
  void ShowNotificationTestToast();
  // Hides at once, without a fade.
  void Hide() override;

  struct Config {
    engine::Ref<engine::Text> gameTitle;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::CanvasGroup> notificationToast;
  };
  void Configure(const Config& config) {
    _gameTitle = config.gameTitle;
    _background = config.background;
    _notificationToast = config.notificationToast;
  }

 protected:
  void OnDisable() override;
  bool OpensOverTheGame() const override { return false; }

 private:
  engine::Ref<engine::Text> _gameTitle;
  engine::Ref<engine::Image> _background;
  engine::Ref<engine::CanvasGroup> _notificationToast;
  int _titleClickCount = 0;
};

}  // namespace Vantile::UI
