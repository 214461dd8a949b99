/*
 * Steps the world by a fixed time, testing for quit and the caller's condition before each step,
 * so zero frames may run.
 */
#include "platform/headless/HeadlessLoop.h"

namespace platform {

int HeadlessLoop::RunFrames(int frames) {
  int run = 0;
  for (; run < frames && !world_.quitRequested(); ++run) world_.Step(kFrameSeconds);
  return run;
}

int HeadlessLoop::RunUntil(const std::function<bool()>& done, int maxFrames) {
  int run = 0;
  for (; run < maxFrames && !world_.quitRequested() && !done(); ++run) world_.Step(kFrameSeconds);
  return run;
}

}  // namespace platform
