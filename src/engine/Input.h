#pragma once
// Touch input of the frame. Backends and the driver queue raw events (Enqueue); at the start of
// each frame (OnInput) the queue becomes this frame's touches, each with a finger id, position,
// movement and phase:
//   Began      the finger came down this frame (moves in the same frame keep it Began),
//   Moved      it moved this frame,
//   Stationary it stayed down without an event,
//   Ended / Canceled  it was lifted this frame; it is gone from the next frame on.
// A finger reports at most one of Began and Ended per frame: a press and release that arrive in
// the same frame show as Began in this frame and Ended in the next, so every tap is seen down
// once. The mouse is finger 0 (the backends convert it). backPressed() is the device back key.
#include <deque>
#include <vector>

#include "engine/InputEvent.h"
#include "engine/System.h"
#include "engine/Touch.h"

namespace engine {

class Input : public System {
 public:
  void Enqueue(const InputEvent& event) { queue_.push_back(event); }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  // The touch at `index` (0 .. touchCount()-1) in the order the fingers came down; a default
  // touch when out of range.
  Touch GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }
  bool backPressed() const { return backPressed_; }

  void OnInput(World& world) override;
  bool WantsNextFrame() const override { return !queue_.empty(); }
  // Turns the queue into this frame's touches; runs once per frame, whoever asks first.
  void Poll(World& world);

 private:
  std::deque<InputEvent> queue_;
  std::vector<Touch> touches_;
  bool backPressed_ = false;
  long long polledFrame_ = -1;
};

}  // namespace engine
