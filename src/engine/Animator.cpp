/*
 * Runs at most one clip at a time, held as a name in playing_ and the time in elapsed_. SetTrigger
 * starts a clip, LateUpdate adds the frame's step and applies the new fraction, and both hand over
 * to Finish once the clip is over. The clip is looked up by name at each step, so replacing it
 * with AddClip while it runs takes effect on the next one.
 */
#include "engine/Animator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
// Frame times add up with rounding; a clip within this of its end is done.
constexpr double kEndSlack = 1e-6;
}  // namespace

void Animator::AddClip(const std::string& name, float duration, Apply apply, OnEnd onEnd) {
  clips_[name] = Clip{std::max(0.0f, duration), std::move(apply), std::move(onEnd)};
}

void Animator::SetTrigger(const std::string& name) {
  if (!isActiveAndEnabled()) return;
  auto it = clips_.find(name);
  if (it == clips_.end()) {
    Log::Warning("Animator on '" + gameObject().name() + "' has no clip for trigger '" + name + "'");
    return;
  }
  playing_ = name;
  elapsed_ = 0;
  // A clip without length ends inside this call: its apply sees only 1, and onEnd has run before
  // SetTrigger returns.
  if (it->second.duration <= 0) {
    Finish();
    return;
  }
  if (it->second.apply) it->second.apply(*this, 0);
}

void Animator::Stop() {
  playing_.clear();
  elapsed_ = 0;
}

float Animator::normalizedTime() const {
  auto it = clips_.find(playing_);
  if (it == clips_.end() || it->second.duration <= 0) return 0;
  return static_cast<float>(std::min(1.0, elapsed_ / it->second.duration));
}

void Animator::LateUpdate() {
  if (playing_.empty()) return;
  auto it = clips_.find(playing_);
  if (it == clips_.end()) {
    Stop();
    return;
  }
  const FrameClock& clock = world().time();
  const float step = useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
  elapsed_ += step;
  if (step > 0) world().RequestNextFrame();
  if (elapsed_ + kEndSlack >= it->second.duration) {
    Finish();
    return;
  }
  if (it->second.apply) it->second.apply(*this, static_cast<float>(elapsed_ / it->second.duration));
}

void Animator::Finish() {
  // Copy the clip: its callbacks may replace clips or start another trigger.
  auto it = clips_.find(playing_);
  if (it == clips_.end()) return Stop();
  Clip clip = it->second;
  std::string name = playing_;
  if (clip.apply) clip.apply(*this, 1);
  // A different clip started by apply no longer matches the name and keeps running. Clearing comes
  // before onEnd, so a trigger sent from onEnd is not wiped.
  if (playing_ == name) Stop();
  if (clip.onEnd) clip.onEnd();
}

void Animator::OnDisable() {
  if (!keepStateOnDisable) Stop();
}

}  // namespace engine
