#pragma once
// The main screen: mode buttons, sound and music toggles, rating and rankings. It only raises
// events; MainScreenController holds the behaviour.
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "game/EngineForward.h"
#include "game/SceneAccess.h"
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

 protected:
  void OnDisable() override;
  bool OpensOverTheGame() const override { return false; }

 private:
  friend class Vantile::Scene::SceneSetup;
  engine::Ref<engine::Text> _gameTitle;
  engine::Ref<engine::Image> _background;
  engine::Ref<engine::CanvasGroup> _notificationToast;
  int _titleClickCount = 0;
};

}  // namespace Vantile::UI
