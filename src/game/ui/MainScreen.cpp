/*
 * Turns taps into events, applies the colour mode and animates a notification toast. The screen
 * takes no action of its own on a tap, so a button does nothing until something subscribes to its
 * event.
 */
#include "game/ui/MainScreen.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Sequence.h"
#include "engine/Tweens.h"
#include "engine/Text.h"
#include "game/base/GameData.h"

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
  // The title takes the opposite colour to the background, so it stays readable in both modes.
  if (engine::Text* title = _gameTitle.Get()) title->color = lightMode ? GameData::DarkColor : GameData::LightColor;
  if (engine::Image* background = _background.Get())
    background->color = lightMode ? GameData::LightColor : GameData::DarkColor;
}

void MainScreen::ShowNotificationTestToast() {
  engine::CanvasGroup* toast = _notificationToast.Get();
  if (toast == nullptr) return;
  auto* rect = toast->gameObject().GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  // Slides in from above the top edge, stays five seconds, and slides back out.
  auto moveY = [rect](float y, float duration) {
    // Animates y alone and leaves x where the entry put it.
    return engine::Tweens::To(
        rect, [rect] { return rect->anchoredPosition.y; }, [rect](float v) { rect->anchoredPosition.y = v; }, y,
        duration);
  };
  auto sequence = engine::Sequence::Create();
  sequence.Insert(0, engine::Tweens::To(
                         rect, [rect] { return rect->anchoredPosition; },
                         [rect](engine::Vec2 v) { rect->anchoredPosition = v; }, engine::Vec2{0, 0}, 0.3f));
  // Starts at the same position as the slide, with the same 0.3 length, so the toast is fully
  // opaque when it arrives.
  sequence.Insert(0, engine::Tweens::DOFade(*toast, 1.0f, 0.3f));
  sequence.Insert(1, moveY(110, 0.3f).SetDelay(5));
  // Shares its position, delay and length with the move out, so the toast fades while it leaves.
  sequence.Insert(1, engine::Tweens::DOFade(*toast, 0.0f, 0.3f).SetDelay(5));
}

void MainScreen::Hide() {
  // A running fade is stopped first, so it cannot go on changing the pivot after the screen has
  // been hidden.
  PanelFader::KillTweens(_pivot);
  PanelFader::SetBlocksRaycasts(_pivot, false);
  PanelFader::SetActive(_pivot, false);
}

void MainScreen::OnDisable() {
  // A screen that outlives its controller must not keep callbacks into it.
  OnReloadMainScreen.Invoke();
}

}  // namespace Vantile::UI
