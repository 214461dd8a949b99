#pragma once
// What one frame draws, in screen pixels (origin at the lower left), back to front.
// The engine fills it from sprites, lines, UI images and texts in its sorting order; a backend
// turns it into pixels (SDL) or just counts it (headless).
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Sprite.h"

namespace engine {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };

struct DrawItem {
  enum class Kind { Sprite, Text, Line };
  Kind kind = Kind::Sprite;
  // Sprite: the rectangle the sprite fills, its rotation about its centre (degrees,
  // counter-clockwise), tint, and the fill amount (0..1, horizontal fill from the left; 1 = whole).
  Vec2 center;
  Vec2 size;
  float rotation = 0;
  Color color;
  SpritePtr sprite;  // null: a plain rectangle
  float fillAmount = 1;
  bool flipX = false;  // mirror the picture left to right
  bool flipY = false;  // mirror it top to bottom
  // Text: drawn inside the rectangle (center, size) with the alignment; wraps at the width.
  std::string text;
  float fontSize = 0;  // pixels
  TextAlign align = TextAlign::MiddleCenter;
  bool bold = false;
  bool wrap = true;
  bool shrinkToFit = false;  // drawn smaller when it does not fit the rectangle (TextFitter)
  // Line: a polyline in screen pixels with a width in pixels.
  std::vector<Vec2> points;
  bool loop = false;
  float width = 1;

  // Field by field, floats exactly: any change at all makes a frame new. Sprites are compared by
  // identity; a sprite is immutable once shared (SpritePtr points to const).
  bool operator==(const DrawItem&) const = default;
};

struct DrawList {
  Color clearColor{0, 0, 0, 1};
  int screenWidth = 0;
  int screenHeight = 0;
  std::vector<DrawItem> items;

  bool operator==(const DrawList&) const = default;
};

// The backend that shows a frame.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Whether this backend looks at frames now. When it does not, no draw list is built and the
  // backend is only told that a frame went by (FrameSkipped); building a frame costs more than
  // the rest of a frame, so a backend that draws nothing should say no.
  virtual bool WantsFrames() const { return true; }
  virtual void FrameSkipped() {}
  // Whether a frame equal to the one presented last may be left undrawn: the picture on screen is
  // still right, so a window can rest. The backend says no when its own picture went stale (the
  // window was uncovered or resized). Such a frame is announced with FrameUnchanged instead.
  virtual bool SkipsUnchangedFrames() const { return false; }
  virtual void FrameUnchanged() {}
  virtual void Present(const DrawList& frame) = 0;
  // Measures text at a font size in pixels (width, height of one line), for layout.
  virtual Vec2 MeasureText(const std::string& text, float fontSize, bool bold) = 0;
};

}  // namespace engine
