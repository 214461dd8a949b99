#include "WebPlatform.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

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

EM_JS(int, vantile_page_hidden, (), { return document.hidden ? 1 : 0; });

// The page (index.html) writes the data folder back to the browser's storage and counts frames.
EM_JS(void, vantile_store_data, (), { if (Module.vantileStoreData) Module.vantileStoreData(); });
EM_JS(void, vantile_frame_done, (double frames), { if (Module.vantileFrameDone) Module.vantileFrameDone(frames); });

}  // namespace

WebPlatform::WebPlatform(const driver::DriverOptions& options)
    : SdlPlatform(options), shown_(SdlPlatform::renderBackend()), fast_(options.fast) {
  const char* every = std::getenv("VANTILE_DRAW_EVERY_FRAME");
  drawEveryFrame_ = every != nullptr && std::string(every) == "1";
  engine::Application::SetPlatform("Web");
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
  const double seconds = SdlPlatform::Frame(world, wiring);
  if (fast_) mixer_.Skip(static_cast<int>(std::lround(seconds * platform::SoftwareMixer::kSampleRate)));
  vantile_frame_done(static_cast<double>(++frames_));
  if (yieldAfter) {
    if (fast_) vantile_yield();
    else vantile_next_animation_frame();
    lastYieldMs_ = emscripten_get_now();
  }
  return seconds;
}
