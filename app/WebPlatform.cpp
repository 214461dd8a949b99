#include "WebPlatform.h"

#include <SDL_hints.h>
#include <SDL_mixer.h>
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"

namespace {

// Resolves at the next animation frame; a hidden page has none, so a timer stands in for it and
// the frame loop can notice that the page was hidden.
EM_ASYNC_JS(void, vantile_next_animation_frame, (), {
  await new Promise(resolve => {
    let done = false;
    const finish = () => { if (!done) { done = true; resolve(); } };
    requestAnimationFrame(finish);
    setTimeout(finish, 250);
  });
});

// Hands control to the browser for one turn of its event loop (input, timers, painting).
EM_ASYNC_JS(void, vantile_yield, (), {
  await new Promise(resolve => setTimeout(resolve, 0));
});

// Resolves when the page is visible again.
EM_ASYNC_JS(void, vantile_wait_until_visible, (), {
  await new Promise(resolve => {
    const check = () => {
      if (document.hidden) return;
      document.removeEventListener('visibilitychange', check);
      resolve();
    };
    document.addEventListener('visibilitychange', check);
    check();
  });
});

// Resolves after `ms`, or just after the page's next input (a touch, the mouse, a key, a new size
// or a change of visibility) has reached SDL's own listeners, whichever comes first.
EM_ASYNC_JS(void, vantile_wait_for_input, (int ms), {
  await new Promise(resolve => {
    const kinds = ['touchstart', 'touchmove', 'touchend', 'touchcancel', 'pointerdown', 'pointermove', 'pointerup',
                   'wheel', 'keydown', 'keyup', 'resize', 'visibilitychange'];
    let timer = 0;
    const done = () => {
      clearTimeout(timer);
      kinds.forEach(k => window.removeEventListener(k, soon, true));
      resolve();
    };
    // A timer rather than at once: SDL's listener on the canvas runs after this one.
    const soon = () => { clearTimeout(timer); timer = setTimeout(done, 0); };
    kinds.forEach(k => window.addEventListener(k, soon, { capture: true, passive: true }));
    timer = setTimeout(done, ms);
  });
});

EM_JS(int, vantile_page_hidden, (), { return document.hidden ? 1 : 0; });

// The page (index.html) writes the data folder back to the browser's storage and counts frames.
EM_JS(void, vantile_store_data, (), { if (Module.vantileStoreData) Module.vantileStoreData(); });
EM_JS(void, vantile_frame_done, (double frames, double drawn), {
  if (Module.vantileFrameDone) Module.vantileFrameDone(frames, drawn);
});
// The safe area's top (0) or bottom (1) inset in device pixels as the page measured it, or -1 when
// the page gives none (a screen set from the address).
EM_JS(int, vantile_safe_inset, (int bottom), {
  const insets = Module.vantileSafeArea;
  return insets ? Math.round(bottom ? insets.bottom : insets.top) : -1;
});
// What the mixer handed the browser: samples, and those not silent.
EM_JS(void, vantile_mixed, (int samples, int loud), { if (Module.vantileMixed) Module.vantileMixed(samples, loud); });

void CountMixed(void*, Uint8* stream, int bytes) {
  const auto* samples = reinterpret_cast<const int16_t*>(stream);
  const int count = bytes / static_cast<int>(sizeof(int16_t));
  int loud = 0;
  for (int i = 0; i < count; ++i) loud += samples[i] != 0 ? 1 : 0;
  vantile_mixed(count, loud);
}

}  // namespace

WebPlatform::WebPlatform(const driver::DriverOptions& options)
    : SdlPlatform(options),
      shown_(SdlPlatform::renderBackend()),
      fast_(options.fast),
      insetTop_(options.safeAreaTop),
      insetBottom_(options.safeAreaBottom) {
  const char* every = std::getenv("VANTILE_DRAW_EVERY_FRAME");
  drawEveryFrame_ = every != nullptr && std::string(every) == "1";
  engine::Application::SetPlatform("Web");
  // The frame loop hands control to the browser itself; SDL would do it again after each frame
  // drawn, from inside the game's step, which the build cannot unwind through.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
  Mix_SetPostMix(CountMixed, nullptr);
}

WebPlatform::~WebPlatform() { Mix_SetPostMix(nullptr, nullptr); }

bool WebPlatform::WaitEvent(SDL_Event& event, int ms) {
  if (SDL_PollEvent(&event) != 0) return true;
  vantile_wait_for_input(ms);
  return SDL_PollEvent(&event) != 0;
}

// A turned phone or a new notch: the game lays itself out again between the new insets.
void WebPlatform::FollowSafeArea(engine::World& world) {
  const int top = vantile_safe_inset(0);
  const int bottom = vantile_safe_inset(1);
  if (top < 0 || bottom < 0 || (top == insetTop_ && bottom == insetBottom_)) return;
  insetTop_ = top;
  insetBottom_ = bottom;
  world.GetSystem<engine::Screen>().SetSafeAreaInsets(0, static_cast<float>(top), 0, static_cast<float>(bottom));
  engine::Log::Info("The page's safe area: " + std::to_string(top) + " pixels at the top, " + std::to_string(bottom) +
                    " at the bottom");
}

bool WebPlatform::YieldDue() const { return !fast_ || emscripten_get_now() - lastYieldMs_ >= 25.0; }

void WebPlatform::PauseWhileHidden() {
  if (vantile_page_hidden() == 0) return;
  engine::Log::Info("The page is hidden: the game pauses and its store is saved");
  engine::Application::SetFocused(false);
  engine::PlayerPrefs::Save();
  vantile_store_data();
  vantile_wait_until_visible();
  engine::Log::Info("The page shows again: the game goes on");
  engine::Application::SetFocused(true);
}

double WebPlatform::Frame(engine::World& world, driver::EngineWiring& wiring) {
  const bool yieldAfter = YieldDue();
  shown_.draw = yieldAfter || drawEveryFrame_;
  PauseWhileHidden();
  FollowSafeArea(world);
  const double seconds = SdlPlatform::Frame(world, wiring);
  if (fast_) mixer_.Skip(static_cast<int>(std::lround(seconds * platform::SoftwareMixer::kSampleRate)));
  vantile_frame_done(static_cast<double>(++frames_), static_cast<double>(shown_.drawn));
  if (yieldAfter) {
    if (fast_) vantile_yield();
    else vantile_next_animation_frame();
    lastYieldMs_ = emscripten_get_now();
  }
  return seconds;
}
