#include "WebPlatform.h"

#include <emscripten.h>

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

WebPlatform::WebPlatform(const driver::DriverOptions& options) : SdlPlatform(options), fast_(options.fast) {
  engine::Application::SetPlatform("Web");
}

void WebPlatform::HandBackToBrowser() {
  const double now = emscripten_get_now();
  if (!fast_) {
    vantile_next_animation_frame();
  } else if (now - lastYieldMs_ >= 25.0) {
    vantile_yield();
  } else {
    return;
  }
  lastYieldMs_ = emscripten_get_now();
}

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
  HandBackToBrowser();
  PauseWhileHidden();
  const double seconds = SdlPlatform::Frame(world, wiring);
  vantile_frame_done(static_cast<double>(++frames_));
  return seconds;
}
