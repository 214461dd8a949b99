#include "game/ui/MainScreen.h"

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "game/persistence/GameData.h"

namespace Vantile::UI {

void MainScreen::BlocksClick() { Raise(OnBlocksClick); }
void MainScreen::HexClick() { Raise(OnHexClick); }
void MainScreen::RateUSClick() { Raise(OnRateUsClick); }
void MainScreen::RankingsClick() { Raise(OnRankingsClick); }

void MainScreen::TitleClick() {
  // Never reset while the screen lives, so only the tenth tap counts.
  ++_titleClickCount;
  if (_titleClickCount == 10) Raise(OnMultipleTitleClick);
}

void MainScreen::SetColorMode(bool lightMode) {
  if (engine::Text* title = _gameTitle.Get()) title->color = lightMode ? GameData::DarkColor : GameData::LightColor;
  if (engine::Image* background = _background.Get())
    background->color = lightMode ? GameData::LightColor : GameData::DarkColor;
}

void MainScreen::ShowNotificationTestToast() {
  // not built yet
}

void MainScreen::Hide() {
  PanelFader::KillTweens(_pivot);
  PanelFader::SetBlocksRaycasts(_pivot, false);
  PanelFader::SetActive(_pivot, false);
}

void MainScreen::OnDisable() {
  // A screen that outlives its controller must not keep callbacks into it.
  OnReloadMainScreen.Invoke();
}

}  // namespace Vantile::UI
