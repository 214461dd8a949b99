#pragma once
// A canvas: the root of a user-interface tree that covers the screen.
//
// An overlay canvas (the default) is drawn over the whole world, in ascending sortingOrder
// (later-made canvases on top of equal ones). A camera canvas is drawn among the world's
// renderers instead, by the same sortingLayer and sortingOrder keys as a sprite, so a world object
// can pass in front of it: a piece in the hand rides over the game's own bar while the panels and
// dialogs on overlay canvases still cover it. Every camera canvas lies under every overlay one,
// for drawing and for pointer hits alike.
//
// The canvas covers the screen. With ScaleWithScreenSize its unit is a pixel of the reference
// resolution: the scale factor blends, in log space, the width ratio (match 0) and the height
// ratio (match 1) of the screen to the reference, as a phone UI scaler does. A canvas under
// another canvas is only a container: its parent canvas lays it out and draws it.
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Graphic;

class Canvas : public Cloneable<Canvas> {
 public:
  using EngineKindOf = Canvas;
  static constexpr uint32_t kEngineKind = ComponentKind::kCanvas;
  Canvas() { AddEngineKind(kEngineKind); }

  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
  // With ScaleWithScreenSize: blend the width and height ratios by matchWidthOrHeight, or expand
  // the canvas so the whole reference resolution fits on any screen shape (the smaller ratio).
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingLayer = 0;  // camera canvases only; overlay canvases sort by sortingOrder alone
  int sortingOrder = 0;
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // 0: match width, 1: match height
  float constantScaleFactor = 1;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's size in its own units.
  Vec2 size() const;
  bool isRootCanvas() const;
  bool drawnWithWorld() const { return renderMode == RenderMode::ScreenSpaceCamera; }
  // Whether `a` is drawn (and hit) below `b`: camera canvases under overlay ones, then each kind
  // by its keys. Equal canvases keep the order they were made in (sort stably).
  static bool DrawnBelow(const Canvas* a, const Canvas* b);

  // What a visit sees of one graphic: its alpha after canvas groups, and whether it can be hit
  // (raycast target, and no canvas group above it lets pointers through).
  struct Visit {
    Graphic* graphic;
    float alpha;
    bool raycastable;
  };
  // Calls `fn` for every active, enabled graphic under this canvas in drawing order (parents
  // before children, siblings in order). With `skipInvisible`, subtrees whose canvas-group alpha
  // is zero are left out.
  void ForEachGraphic(bool skipInvisible, const std::function<void(const Visit&)>& fn) const;

  // A number that moves on whenever a canvas is made or freed, in any world. While it stands,
  // a list of canvases found earlier is still whole and its order (by object, then component)
  // still holds, as objects and components never change places.
  static uint64_t populationStamp() { return population_; }

 private:
  // Moves the population stamp on for every canvas made, copied or freed.
  struct Census {
    Census() { ++population_; }
    Census(const Census&) { ++population_; }
    Census& operator=(const Census&) { return *this; }
    ~Census() { ++population_; }
  };

  static inline uint64_t population_ = 0;
  Census census_;
};

}  // namespace engine
