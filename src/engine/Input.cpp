#include "engine/Input.h"

#include <algorithm>
#include <set>

#include "engine/World.h"

namespace engine {

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) return {};
  return touches_[static_cast<size_t>(index)];
}

void Input::OnInput(World& world) { Poll(world); }

void Input::Poll(World& world) {
  long long frame = world.time().frameCount;
  if (frame == polledFrame_) return;
  polledFrame_ = frame;
  backPressed_ = false;

  // Fingers lifted last frame are gone; the rest stand still until an event says otherwise.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }

  // Fingers that already began or ended this frame keep their later events for the next frame.
  std::set<int> deferred;
  std::set<int> changedPhase;
  std::deque<InputEvent> later;
  while (!queue_.empty()) {
    InputEvent e = queue_.front();
    queue_.pop_front();
    if (e.kind == InputEvent::Kind::Back) {
      backPressed_ = true;
      continue;
    }
    if (deferred.count(e.fingerId) != 0) {
      later.push_back(e);
      continue;
    }
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
    bool ends = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
    if (e.phase == TouchPhase::Began) {
      if (it != touches_.end()) {
        if (changedPhase.count(e.fingerId) != 0) {  // a new press after a release this frame
          deferred.insert(e.fingerId);
          later.push_back(e);
          continue;
        }
        // A press for a finger still down: the backend missed its release; restart it.
        it->position = e.position;
        it->deltaPosition = {};
        it->phase = TouchPhase::Began;
      } else {
        touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
      }
      changedPhase.insert(e.fingerId);
      continue;
    }
    if (it == touches_.end()) continue;  // a move or release of a finger never pressed
    if (ends) {
      if (changedPhase.count(e.fingerId) != 0) {
        deferred.insert(e.fingerId);
        later.push_back(e);
        continue;
      }
      it->deltaPosition += e.position - it->position;
      it->position = e.position;
      it->phase = e.phase;
      changedPhase.insert(e.fingerId);
      continue;
    }
    if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) {  // after its release
      deferred.insert(e.fingerId);
      later.push_back(e);
      continue;
    }
    // Moved (or Stationary from a backend).
    it->deltaPosition += e.position - it->position;
    it->position = e.position;
    if (it->phase == TouchPhase::Stationary && !(it->deltaPosition == Vec2{})) it->phase = TouchPhase::Moved;
  }
  queue_ = std::move(later);
}

}  // namespace engine
