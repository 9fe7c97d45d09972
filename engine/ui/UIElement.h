// The rectangle of a UI object, laid out by anchors inside its parent's
// rectangle (or its canvas). Images, labels, buttons and the other controls
// on the same object draw in it and take taps through it.
// Origin top left, y down; anchors (0,0) top left, (1,1) bottom right.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class UIElement : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f};  // pivot offset from the anchor point, canvas units
  glm::vec2 sizeDelta{100.0f, 100.0f};  // size beyond the anchors' span, canvas units
  bool raycastTarget = false;  // takes part in hit testing
  bool clipChildren = false;   // what lies under it is drawn and hit only inside its rectangle
  float alpha = 1.0f;          // fades it and everything under it when drawn (taps still land)

  // Anchors at one point of the parent (0..1 each way), a size and an offset from it.
  void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
  // Fills the parent, inset by a margin on every side.
  void Stretch(float margin = 0.0f);
  // Fills a fraction of the parent between two anchor corners, inset by a margin.
  void StretchBetween(glm::vec2 min, glm::vec2 max, float margin = 0.0f);

  // The laid-out rectangle in canvas units, after scale tweens.
  Rect CanvasRect() const;
  // The same in screen pixels.
  Rect ScreenRect() const;
  // The canvas this element sits on, or null.
  Canvas* canvas() const;
  // The nearest element above this one, or null.
  UIElement* parentElement() const;
  // The screen rectangle the elements above clip this one to (clipChildren), if any.
  std::optional<Rect> ScreenClip() const;
  // Own scale times the scales of the elements above.
  float AccumulatedScale() const;
  // Own alpha times the alphas of the elements above.
  float AccumulatedAlpha() const;

 private:
  // CanvasRect, with AccumulatedScale() left in `scale`.
  Rect Layout(float& scale) const;
};

}  // namespace engine
