/*
 * Each entry point writes the text first and then starts the one routine that waits, raises and
 * fades the pop-up and at the end destroys the object it sits on. The text has to come first,
 * because setting it chooses whether the plate shows and stores the plate's opacity, which the
 * fade then multiplies. A new start stops the routine still running, so two never move the same
 * pop-up.
 */
#include "game/board/NewScoreCounter.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"

void NewScoreCounter::AnimateWithScore(int number) {
  SetText("+" + std::to_string(number));
  StartAnimation(scoreIdleDuration, scoreFadeDuration);
}

void NewScoreCounter::AnimateWithText(const std::string& message) {
  SetText(message);
  StartAnimation(scoreIdleDuration, scoreFadeDuration);
}

void NewScoreCounter::AnimateWithText(const std::string& message, float idle, float fade) {
  SetText(message);
  StartAnimation(idle, fade);
}

std::vector<std::string> NewScoreCounter::LiveTexts() {
  std::vector<std::string> texts;
  engine::World* world = engine::World::Current();
  if (world == nullptr) return texts;
  for (const NewScoreCounter* popup : world->FindObjectsOfType<NewScoreCounter>()) {
    const engine::Text* t = popup->TextElement();
    if (t != nullptr) texts.push_back(t->text);
  }
  return texts;
}

engine::Routine NewScoreCounter::AnimateNumber(float idleDuration, float fadeDuration) {
  engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
  // Must run before `start` is read, so that the whole rise is measured from the lowered place.
  KeepUnderCeiling();
  const engine::Vec2 start = rect != nullptr ? rect->anchoredPosition : engine::Vec2{};
  const engine::Vec2 end = start + engine::Vec2{0, RiseDistance};
  co_await engine::WaitSeconds(idleDuration);
  float timeLeft = fadeDuration;
  while (timeLeft > 0) {
    timeLeft -= world().time().deltaTime;
    // A zero fade time ends at once, fully risen and transparent.
    const float p = fadeDuration > 0 ? std::max(timeLeft, 0.0f) / fadeDuration : 0.0f;
    // With a fade of 0.25 s and 0.1 s left, p is 0.4 and risen 0.6: the pop-up stands 30 units up
    // at 40 % opacity.
    const float risen = engine::Clamp01(1 - p);
    if (rect != nullptr) rect->anchoredPosition = start + (end - start) * risen;
    if (engine::Text* t = TextElement()) t->color = engine::Color(1, 1, 1, p);
    if (engine::Image* back = plate.Get()) back->color.a = _plateAlpha * p;
    // The last pass does not wait, so the object goes in the same frame it turns transparent.
    if (timeLeft > 0) co_await engine::NextFrame();
  }
  world().Destroy(&gameObject());
}

void NewScoreCounter::OnApplicationQuit() { StopRoutine(animateRoutine); }

engine::Text* NewScoreCounter::TextElement() const {
  if (engine::Text* t = text.Get()) return t;
  return gameObject().GetComponent<engine::Text>();
}

void NewScoreCounter::SetText(const std::string& message) {
  if (engine::Text* t = TextElement()) t->text = message;
  if (engine::Image* back = plate.Get()) {
    size_t characters = 0;  // UTF-8 code points, not bytes
    // Bytes of the form 10xxxxxx continue a character and are not counted, so an accented letter
    // of two bytes counts once.
    for (unsigned char ch : message) characters += (ch & 0xC0) != 0x80 ? 1 : 0;
    // Taken only once: a later text could otherwise read an opacity that a fade has already
    // lowered.
    if (_plateAlpha < 0) _plateAlpha = back->color.a;
    back->gameObject().SetActive(characters >= plateFromLength);
  }
}

void NewScoreCounter::KeepUnderCeiling() {
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  const std::optional<float> limit = ceiling ? ceiling() : std::nullopt;
  if (rect == nullptr || !limit) return;
  const float perUnit = rect->screenScale().y;
  if (perUnit <= 0) return;
  // The top after the full rise, in pixels. At 2 pixels per unit, a top edge at 950 rises to 1050;
  // under a limit of 1000 the pop-up moves down 50 / 2 = 25 units.
  const float top = rect->screenRect().yMax() + RiseDistance * perUnit;
  if (top > *limit) rect->anchoredPosition.y -= (top - *limit) / perUnit;
}

void NewScoreCounter::StartAnimation(float idle, float fade) {
  StopRoutine(animateRoutine);
  animateRoutine = StartRoutine(AnimateNumber(idle, fade));
}
