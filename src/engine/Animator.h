#pragma once
// Named triggers that run short scripted clips. A clip is a duration, an `apply` that sets the
// animated values for a time fraction t01 (0..1), and an `onEnd` called once when it finishes.
//
// SetTrigger(name) starts the clip at once (apply(0) runs inside the call) and replaces a clip
// still running (whose onEnd is then not called). The clip advances after Update, on scaled time
// unless useUnscaledTime, and ends with apply(1) then onEnd. Triggers sent while the animator is
// not active and enabled are dropped. With keepStateOnDisable false (the default), switching the
// animator off drops the running clip, so the next showing starts from the beginning; with true,
// the clip goes on from where it was when switched back on.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine {

class Animator : public Component {
 public:
  using Apply = std::function<void(Animator&, float t01)>;
  using OnEnd = std::function<void()>;

  bool keepStateOnDisable = false;
  bool useUnscaledTime = false;

  void AddClip(const std::string& name, float duration, Apply apply, OnEnd onEnd = {});
  bool HasClip(const std::string& name) const { return clips_.count(name) != 0; }
  // Starts the clip of that name; an unknown name is logged as a warning.
  void SetTrigger(const std::string& name);
  // Stops the running clip without calling its onEnd.
  void Stop();

  bool isPlaying() const { return !playing_.empty(); }
  const std::string& currentClip() const { return playing_; }
  float normalizedTime() const;  // 0..1 of the running clip, 0 when none

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Animator>(*this); }

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Clip {
    float duration = 0;
    Apply apply;
    OnEnd onEnd;
  };
  void Finish();

  std::map<std::string, Clip> clips_;
  std::string playing_;
  double elapsed_ = 0;
};

}  // namespace engine
