#include "platform/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <SDL.h>

using engine::InputEvent;
using engine::TouchPhase;
using platform::ScreenFit;
using platform::SdlInput;

namespace {

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A 1080x1920 screen in a 540x960 window: half scale, no bars.
const ScreenFit kFit = ScreenFit::Compute(1080, 1920, 540, 960);

TEST(SdlInputTest, MouseIsFingerZeroScaledToTheScreenWithYUp) {
  SdlInput input;
  SdlInput::Frame f;
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 900), kFit, f);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 110;
  motion.motion.y = 800;
  input.Handle(motion, kFit, f);
  input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 110, 800), kFit, f);
  input.Handle(motion, kFit, f);  // moving with no button down is not a touch
  ASSERT_EQ(f.events.size(), 3u);
  EXPECT_EQ(f.events[0].phase, TouchPhase::Began);
  EXPECT_EQ(f.events[0].fingerId, 0);
  EXPECT_FLOAT_EQ(f.events[0].position.x, 200);
  EXPECT_FLOAT_EQ(f.events[0].position.y, 120);
  EXPECT_EQ(f.events[1].phase, TouchPhase::Moved);
  EXPECT_EQ(f.events[2].phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(f.events[2].position.y, 320);
}

TEST(SdlInputTest, EachPressArrivesOnce) {
  SdlInput input;
  SdlInput::Frame f;
  // A touch and the mouse event SDL makes from it: only the touch counts.
  input.Handle(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f), kFit, f);
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID), kFit, f);
  input.Handle(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f), kFit, f);  // repeated down
  input.Handle(Finger(SDL_FINGERDOWN, 43, 0.25f, 0.25f), kFit, f);
  input.Handle(Finger(SDL_FINGERUP, 42, 0.5f, 0.5f), kFit, f);
  ASSERT_EQ(f.events.size(), 3u);
  EXPECT_EQ(f.events[0].fingerId, 0);
  EXPECT_NEAR(f.events[0].position.x, 540, 1);
  EXPECT_NEAR(f.events[0].position.y, 960, 1);
  EXPECT_EQ(f.events[1].fingerId, 1);
  EXPECT_EQ(f.events[2].fingerId, 0);
  EXPECT_EQ(f.events[2].phase, TouchPhase::Ended);
}

TEST(SdlInputTest, EscapeIsBackAndClosingQuits) {
  SdlInput input;
  SdlInput::Frame f;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  input.Handle(key, kFit, f);
  key.key.repeat = 1;
  input.Handle(key, kFit, f);  // held keys do not repeat the back key
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  input.Handle(quit, kFit, f);
  ASSERT_EQ(f.events.size(), 1u);
  EXPECT_EQ(f.events[0].kind, InputEvent::Kind::Back);
  EXPECT_TRUE(f.quit);
}

TEST(SdlInputTest, LetterboxBarsAreLeftOutOfTheScreen) {
  // The same screen in a wide 1000x960 window: bars of 230 on either side.
  ScreenFit wide = ScreenFit::Compute(1080, 1920, 1000, 960);
  EXPECT_FLOAT_EQ(wide.offsetX, 230);
  engine::Vec2 p = wide.ToScreen(230, 960);
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, 0);
}

}  // namespace
