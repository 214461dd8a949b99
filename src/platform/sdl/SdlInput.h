#pragma once
// Turns SDL events into the engine's input events.
//
// The left mouse button is finger 0; real touches take the lowest finger id not in use. Mouse
// events that SDL makes from touches (and touches made from the mouse) are ignored, so each press
// arrives once. Positions are mapped from the window to the logical screen, y up. Escape and the
// Android back key are the back key; closing the window asks to quit; minimising pauses.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/InputEvent.h"
#include "platform/sdl/ScreenFit.h"

union SDL_Event;

namespace platform {

class SdlInput {
 public:
  struct Frame {
    std::vector<engine::InputEvent> events;
    bool quit = false;
    std::optional<bool> paused;  // set when the application was hidden (true) or shown again
    bool redraw = false;         // the window was uncovered, shown or resized: its picture is stale
    bool resized = false;        // the window changed size: the screen may take its new shape
  };

  // Reads every pending SDL event. `fit` maps window points to the screen.
  Frame Poll(const ScreenFit& fit);
  // The same, adding to a frame that may already hold events read while waiting.
  void PollInto(const ScreenFit& fit, Frame& out);
  // Handles one event (Poll's step; tests feed events here directly).
  void Handle(const SDL_Event& event, const ScreenFit& fit, Frame& out);

 private:
  int FreeFinger() const;

  bool mouseDown_ = false;
  std::map<int64_t, int> touches_;  // SDL finger id -> our finger id
};

}  // namespace platform
