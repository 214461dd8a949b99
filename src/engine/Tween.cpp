/*
 * A thin handle over a TweenCore: each call fetches the core and forwards to it, so timing and
 * state live there. Without a core, settings and controls do nothing, and queries answer false or
 * zero. Settings return the handle either way, so a chain needs no checks between its calls.
 */
#include "engine/Tween.h"

namespace engine {

Tween& Tween::SetDelay(float seconds) {
  if (auto c = core()) c->SetDelay(seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto c = core()) c->SetEase(ease);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto c = core()) c->SetLoops(loops, type);
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (auto c = core()) c->SetIgnoreTimeScale(ignoreTimeScale);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto c = core()) c->SetRelative(relative);
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (auto c = core()) c->SetTarget(target);
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  // The core holds one callback of each kind, so setting another replaces the first rather than
  // adding to it.
  if (auto c = core()) c->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto c = core()) c->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (auto c = core()) c->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto c = core()) c->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (auto c = core()) c->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (auto c = core()) c->Kill(complete);
}

void Tween::Complete() {
  if (auto c = core()) c->Complete();
}

void Tween::Pause() {
  // Pausing goes through the same switch as Play() and does not kill the tween.
  if (auto c = core()) c->SetPlaying(false);
}

void Tween::Play() {
  if (auto c = core()) c->SetPlaying(true);
}

void Tween::Restart() {
  if (auto c = core()) c->Restart();
}

bool Tween::IsActive() const {
  auto c = core();
  // The core is tested first, so an empty handle counts as inactive.
  return c && c->Alive();
}

bool Tween::IsPlaying() const {
  auto c = core();
  return c && c->Playing();
}

float Tween::Duration(bool includeLoops) const {
  auto c = core();
  // Zero is also the answer without a core, so it does not prove that a tween has no length.
  return c ? static_cast<float>(c->Duration(includeLoops)) : 0.0f;
}

float Tween::Elapsed(bool includeLoops) const {
  auto c = core();
  return c ? static_cast<float>(c->Elapsed(includeLoops)) : 0.0f;
}

int Tween::CompletedLoops() const {
  auto c = core();
  return c ? c->completedLoops() : 0;
}

}  // namespace engine
