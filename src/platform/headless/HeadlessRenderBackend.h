#pragma once
// The headless drawing backend: it shows nothing, keeps the last frame it was given and counts
// frames, so tests and the driver can look at what would have been drawn. A run that only needs
// the count (a soak or a benchmark) switches frames off: no draw list is built then, and the
// frames that went by are counted as skipped.
#include <string>

#include "engine/DrawList.h"

namespace platform {

class HeadlessRenderBackend : public engine::RenderBackend {
 public:
  static constexpr float kCharWidth = 0.55f;   // of the font size, per character
  static constexpr float kLineHeight = 1.2f;   // of the font size

  // Whether frames are built and handed over (the default, which tests rely on).
  void SetWantsFrames(bool wants) { wantsFrames_ = wants; }
  bool WantsFrames() const override { return wantsFrames_; }
  void FrameSkipped() override { ++skipped_; }
  // Whether a frame equal to the last one is left undrawn, as a resting window does (off by default).
  void SetSkipsUnchangedFrames(bool skips) { skipsUnchanged_ = skips; }
  bool SkipsUnchangedFrames() const override { return skipsUnchanged_; }
  void FrameUnchanged() override { ++unchanged_; }
  void Present(const engine::DrawList& frame) override;
  // Width: the longest line's characters (UTF-8 code points) x 0.55 x font size; height: one
  // line (1.2 x font size). Bold text is measured as regular.
  engine::Vec2 MeasureText(const std::string& text, float fontSize, bool bold) override;

  const engine::DrawList& lastFrame() const { return last_; }
  long long framesPresented() const { return frames_; }
  long long framesSkipped() const { return skipped_; }
  long long framesUnchanged() const { return unchanged_; }

 private:
  engine::DrawList last_;
  long long frames_ = 0;
  long long skipped_ = 0;
  long long unchanged_ = 0;
  bool wantsFrames_ = true;
  bool skipsUnchanged_ = false;
};

}  // namespace platform
