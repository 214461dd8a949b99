#pragma once
// The base of drawn user-interface elements (images, texts). A graphic draws inside the
// RectTransform of its object; without one it draws nothing and cannot be hit.
//
// `color` is the element's own colour; `tint` is set by a button or toggle for its pressed and
// disabled looks and multiplies the colour. With raycastTarget the element takes pointer hits
// and hides what lies below it.
#include <vector>

#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  using EngineKindOf = Graphic;
  static constexpr uint32_t kEngineKind = ComponentKind::kGraphic;
  Graphic() { AddEngineKind(kEngineKind); }

  Color color = Color::White();
  bool raycastTarget = true;
  Color tint = Color::White();

  RectTransform* rectTransform() const;
  // The colour drawn: colour times tint, with the alpha of the canvas groups above multiplied in.
  Color DrawColor(float groupAlpha) const;
  // Appends what this element draws, in screen pixels.
  virtual void AppendDrawItems(float groupAlpha, std::vector<DrawItem>& out) const = 0;
};

}  // namespace engine
