#pragma once
// The page's driver backend: the SDL window backend on SDL's browser port, handing control back
// to the browser between frames (the page would freeze otherwise).
//
// At real speed each frame waits for the browser's next animation frame. With --fast (the page's
// scripted runs) frames are fixed 1/60 s and the browser gets control about every 25 ms; only the
// frame before that is drawn, as the browser shows no other (VANTILE_DRAW_EVERY_FRAME=1 in the
// page's environment draws them all, to measure drawing). A frame equal to the one on screen is
// left undrawn, and a page at rest waits for its next input or timed event, as the window does.
// While the page is hidden the game is paused (the application pause), the preference store is
// saved and written back to the browser's storage, and no frame runs until the page shows again.
// The safe area follows the insets the page measures (a notch, a turned phone).
#include "SdlPlatform.h"
#include "platform/audio/SoftwareMixer.h"

class WebPlatform : public SdlPlatform {
 public:
  // Throws std::runtime_error when no canvas can be drawn on.
  explicit WebPlatform(const driver::DriverOptions& options);
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  engine::RenderBackend* renderBackend() override { return &shown_; }
  // Fixed frames run far faster than sound plays: clip lengths and voices still playing would
  // follow the wall clock and a run would not repeat, so --fast runs play into the headless
  // driver's silent mixer, moved on by a frame's samples each frame, as vantile-sim does.
  engine::AudioOutput* audioOutput() override { return fast_ ? &mixer_ : SdlPlatform::audioOutput(); }
  double Frame(engine::World& world, driver::EngineWiring& wiring) override;

 private:
  // The SDL renderer, asked to draw only the frames the browser will show.
  class ShownFrames : public engine::RenderBackend {
   public:
    explicit ShownFrames(engine::RenderBackend* sdl) : sdl_(sdl) {}
    bool WantsFrames() const override { return draw; }
    bool SkipsUnchangedFrames() const override { return sdl_->SkipsUnchangedFrames(); }
    void FrameUnchanged() override { sdl_->FrameUnchanged(); }
    void Present(const engine::DrawList& frame) override {
      ++drawn;
      sdl_->Present(frame);
    }
    engine::Vec2 MeasureText(const std::string& text, float fontSize, bool bold) override {
      return sdl_->MeasureText(text, fontSize, bold);
    }
    bool draw = true;
    long long drawn = 0;  // frames drawn into the canvas

   private:
    engine::RenderBackend* sdl_;
  };

  bool WaitEvent(SDL_Event& event, int ms) override;
  bool YieldDue() const;
  void PauseWhileHidden();
  void FollowSafeArea(engine::World& world);

  ShownFrames shown_;
  platform::SoftwareMixer mixer_;
  bool fast_;
  bool drawEveryFrame_;
  int insetTop_;
  int insetBottom_;
  double lastYieldMs_ = 0;
  long long frames_ = 0;
};
