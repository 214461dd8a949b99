/*
 * Drains SDL's event queue into a Frame of engine input events and window flags. Poll starts an
 * empty frame and PollInto adds to a given one; both pass each event through Handle. Mouse and
 * touch share one stream of Began, Moved and Ended events, and mouseDown_ and touches_ carry the
 * open presses from one call to the next. A move or release without a recorded press is therefore
 * dropped.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

namespace platform {

using engine::InputEvent;
using engine::TouchPhase;

SdlInput::Frame SdlInput::Poll(const ScreenFit& fit) {
  Frame frame;
  PollInto(fit, frame);
  return frame;
}

void SdlInput::PollInto(const ScreenFit& fit, Frame& out) {
  // One look at the window system, then SDL's queue: SDL_PollEvent would ask the X server again
  // for every event and once more at the end, on each of 60 frames a second.
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Handle(event, fit, out);
}

// Tries ids upward from 0 until one is free. With the mouse held and a touch on 1, the next touch
// gets 2.
int SdlInput::FreeFinger() const {
  for (int id = 0;; ++id) {
    bool used = id == 0 && mouseDown_;
    for (const auto& [sdl, ours] : touches_) used = used || ours == id;
    if (!used) return id;
  }
}

void SdlInput::Handle(const SDL_Event& event, const ScreenFit& fit, Frame& out) {
  auto touch = [&](int finger, TouchPhase phase, engine::Vec2 pos) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.fingerId = finger;
    e.phase = phase;
    e.position = pos;
    out.events.push_back(e);
  };
  switch (event.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) out.quit = true;
      // Later events overwrite earlier ones, so a minimise followed by a restore in one poll
      // leaves false; with neither, the value stays as it was.
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) out.paused = true;
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) out.paused = false;
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) out.resized = true;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESTORED)
        out.redraw = true;
      break;
    case SDL_KEYDOWN:
      // Key repeats are skipped, so holding the key gives a single Back event.
      if (event.key.repeat == 0 && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
        InputEvent e;
        e.kind = InputEvent::Kind::Back;
        out.events.push_back(e);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
      mouseDown_ = true;
      touch(0, TouchPhase::Began, fit.ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      // Motion counts only during a press, so hovering makes no events.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      touch(0, TouchPhase::Moved, fit.ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      touch(0, TouchPhase::Ended, fit.ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // Touch positions are 0..1 over the window; take them to window points first.
      int ww = 0, wh = 0;
      if (SDL_Window* w = SDL_GetWindowFromID(event.tfinger.windowID)) SDL_GetWindowSize(w, &ww, &wh);
      if (ww == 0 || wh == 0) {
        // Without a usable window the size is rebuilt from the fit. The offset was floored, so an
        // odd gap loses one unit: a window 801 wide with a 600 wide screen has offset 100 and
        // gives 800.
        ww = static_cast<int>(fit.offsetX * 2) + fit.width;
        wh = static_cast<int>(fit.offsetY * 2) + fit.height;
      }
      engine::Vec2 pos = fit.ToScreen(event.tfinger.x * static_cast<float>(ww), event.tfinger.y * static_cast<float>(wh));
      const int64_t id = event.tfinger.fingerId;
      auto it = touches_.find(id);
      if (event.type == SDL_FINGERDOWN) {
        // A second down for a finger already tracked is ignored, so it keeps its id and Began is
        // not sent twice.
        if (it != touches_.end()) break;
        int finger = FreeFinger();
        touches_[id] = finger;
        touch(finger, TouchPhase::Began, pos);
      } else if (it != touches_.end()) {
        int finger = it->second;
        // The id was copied out above because erasing invalidates the iterator. From here on
        // FreeFinger can hand that id to a new touch.
        if (event.type == SDL_FINGERUP) touches_.erase(it);
        touch(finger, event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, pos);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace platform
