/*
 * Shows and hides the banner by fading its canvas group, with the running animation held in
 * _sequence. The Show overloads pass through StartShow, which kills the previous animation before
 * new texts go in. The timed show, HideBanner and Hide finish in Close, which runs the pending
 * callback and switches the banner off. KeepAbove is independent of this and only moves and scales
 * the rectangle.
 */
#include "game/board/Banner.h"

#include "engine/CanvasGroup.h"
#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "game/base/ScreenSafeArea.h"

namespace Vantile {

void Banner::Show(const std::string& title, const std::string& message) {
  StartShow(title, message);
  if (engine::CanvasGroup* group = _banner.Get())
    _sequence = engine::Sequence::Create(&world()).Append(engine::Tweens::DOFade(*group, 1.0f, FadeDuration));
}

void Banner::Show(const std::string& title, const std::string& message, std::function<void()> callback,
                  float duration) {
  // Replaces a callback still pending from an earlier show, which is then never run.
  _hideCallback = std::move(callback);
  StartShow(title, message);
  engine::CanvasGroup* group = _banner.Get();
  if (group == nullptr) return;
  // The sequence is created on the world, so its last step holds a Ref and does nothing if the
  // banner is gone by then.
  engine::Ref<Banner> self(this);
  _sequence = engine::Sequence::Create(&world());
  _sequence.Append(engine::Tweens::DOFade(*group, 1.0f, FadeDuration))
      .AppendInterval(duration)
      .Append(engine::Tweens::DOFade(*group, 0.0f, FadeDuration))
      .AppendCallback([self] {
        if (Banner* live = self.Get()) live->Close();
      });
}

void Banner::Show(const std::string& title, const std::string& message, std::function<void()> callback,
                  float duration, float blockSkipDuration) {
  // Shown first: a closed banner's object is inactive, and its routine can only start once it is up.
  Show(title, message, std::move(callback), duration);
  // An earlier block left running would set Skippable back to true before the new time is up.
  StopRoutine(_blockSkip);
  _blockSkip = StartRoutine(BlockSkipRoutine(blockSkipDuration));
}

void Banner::HideBanner() {
  // Killing a timed show first keeps its own closing step from running after this one.
  _sequence.Kill();
  engine::CanvasGroup* group = _banner.Get();
  if (group == nullptr) {
    Close();
    return;
  }
  engine::Ref<Banner> self(this);
  _sequence = engine::Sequence::Create(&world());
  _sequence.Append(engine::Tweens::DOFade(*group, 0.0f, FadeDuration)).AppendCallback([self] {
    if (Banner* live = self.Get()) live->Close();
  });
}

void Banner::Hide() {
  _sequence.Kill();
  Close();
}

std::string Banner::Title() const {
  const engine::Text* t = _title.Get();
  return t != nullptr ? t->text : std::string();
}

std::string Banner::Message() const {
  // A show without a message leaves the old text in the switched-off object, so the active flag
  // decides.
  const engine::Text* m = _message.Get();
  return m != nullptr && m->gameObject().activeSelf() ? m->text : std::string();
}

void Banner::Awake() { _live() = this; }

engine::Rect Banner::ScreenRect() const {
  const auto* rect = gameObject().GetComponent<engine::RectTransform>();
  return rect != nullptr ? rect->screenRect() : engine::Rect{};
}

void Banner::KeepAbove(std::optional<float> screenY, std::optional<float> ceilingY) {
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  // Taken once, before anything is moved; later calls start from this place, so shifts never add
  // up.
  if (!_homeKnown) {
    _homePosition = rect->anchoredPosition;
    _homeScale = rect->transform().localScale;
    _homeKnown = true;
  }
  rect->anchoredPosition = _homePosition;
  rect->transform().localScale = _homeScale;
  if (!screenY) return;
  const engine::Rect home = rect->screenRect();
  // Screen pixels per canvas unit, with the banner's own scale divided out: a screen scale of 3 at
  // home scale 1.5 gives 2.
  const float perUnit = _homeScale.y != 0 ? rect->screenScale().y / _homeScale.y : 0;
  if (perUnit <= 0 || home.height <= 0) return;
  const float bottom = *screenY + edgeMargin * perUnit;
  const float top = ceilingY ? *ceilingY - edgeMargin * perUnit
                             : UI::ScreenSafeArea::SafeRectOf(world()).yMax() - topReserve * perUnit;
  if (home.yMin() >= bottom && home.yMax() <= top) return;
  // A banner 200 pixels high with 150 of room shrinks to 0.75; with 60 of room it stops at 0.5.
  const float fit = std::clamp((top - bottom) / home.height, 0.5f, 1.0f);
  rect->transform().localScale = _homeScale * fit;
  // As near its own place as the room allows; where even half its size does not fit, it keeps
  // off what lies under it.
  const float half = home.height * fit / 2;
  // The lower limit is applied last and so wins. With bottom 500, top 900, height 200 and a home
  // centre of 400, the centre becomes 600, a shift of 100 units at 2 pixels per unit.
  const float centre = std::max(std::min(home.yMin() + home.height / 2, top - half), bottom + half);
  rect->anchoredPosition.y += (centre - (home.yMin() + home.height / 2)) / perUnit;
}

void Banner::StartShow(const std::string& title, const std::string& message) {
  _isActive = true;
  _sequence.Kill();
  // Cleared before BannerText activates the object, so it doesn't appear at a leftover opacity.
  if (engine::CanvasGroup* group = _banner.Get()) group->alpha = 0;
  BannerText(title, message);
}

void Banner::BannerText(const std::string& title, const std::string& message) {
  if (engine::CanvasGroup* group = _banner.Get()) group->gameObject().SetActive(true);
  if (engine::Text* t = _title.Get()) t->text = title;
  if (engine::Text* m = _message.Get()) {
    // A lone carriage return is how level data writes "no message line".
    const bool hasMessage = !message.empty() && message != "\r";
    m->gameObject().SetActive(hasMessage);
    if (hasMessage) m->text = message;
  }
}

void Banner::Close() {
  _isActive = false;
  // Moved out before the call, so a callback that shows the banner again can store its own without
  // it being wiped afterwards.
  std::function<void()> callback = std::move(_hideCallback);
  _hideCallback = nullptr;
  if (callback) callback();
  // The callback may have shown the banner again; then it stays.
  if (_isActive) return;
  if (engine::CanvasGroup* group = _banner.Get()) group->gameObject().SetActive(false);
}

// Counts down in world time, one frame at a time; a duration of zero or less makes the banner
// skippable again without waiting a frame.
engine::Routine Banner::BlockSkipRoutine(float blockSkipDuration) {
  Skippable = false;
  float left = blockSkipDuration;
  while (left > 0) {
    co_await engine::NextFrame();
    left -= world().time().deltaTime;
  }
  Skippable = true;
}

}  // namespace Vantile
