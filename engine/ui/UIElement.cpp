/*
 * Works out where a UI rectangle lies by walking up its parents. Layout resolves the anchors
 * against the parent's rectangle in canvas units, and ScreenRect turns the result into pixels with
 * the canvas's scale factor and the offset of its screen area. The canvas divides that same area
 * by that same factor to get its own size, so a full-canvas element covers the area exactly.
 * Rectangles are computed afresh on each call.
 */
#include "engine/ui/UIElement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine {

void UIElement::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void UIElement::Stretch(float margin) { StretchBetween({0, 0}, {1, 1}, margin); }

void UIElement::StretchBetween(glm::vec2 min, glm::vec2 max, float margin) {
  anchorMin = min;
  anchorMax = max;
  pivot = {0.5f, 0.5f};
  anchoredPosition = {0, 0};
  // The size adds to the anchors' span, so a margin is negative: a span of 200 with margin 10
  // gives 200 - 20 = 180, centred by the pivot.
  sizeDelta = {-2 * margin, -2 * margin};
}

UIElement* UIElement::parentElement() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* e = t->object().GetComponent<UIElement>()) return e;
  return nullptr;
}

Canvas* UIElement::canvas() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->object().GetComponent<Canvas>()) return c;
  return nullptr;
}

float UIElement::AccumulatedScale() const {
  float s = transform().localScale.x;
  if (const UIElement* p = parentElement()) s *= p->AccumulatedScale();
  return s;
}

float UIElement::AccumulatedAlpha() const {
  float a = alpha;
  if (const UIElement* p = parentElement()) a *= p->AccumulatedAlpha();
  return a;
}

Rect UIElement::CanvasRect() const {
  float scale = 1.0f;
  return Layout(scale);
}

// One walk up for the rectangle and the accumulated scale: asking the scale at every
// level made deep trees quadratic, and hit tests lay out every element.
Rect UIElement::Layout(float& scale) const {
  const UIElement* parent = parentElement();
  // Only x of the scale is read and applied to both axes.
  const float own = transform().localScale.x;
  scale = own;
  if (!parent) {
    if (const auto* c = dynamic_cast<const Canvas*>(this)) {
      const glm::vec2 size = c->Size();
      return {0, 0, size.x, size.y};
    }
    return {0, 0, sizeDelta.x, sizeDelta.y};
  }
  float inherited = 1.0f;
  const Rect p = parent->Layout(inherited);
  scale *= inherited;
  const glm::vec2 pMin = p.min() + anchorMin * glm::vec2(p.w, p.h);
  const glm::vec2 pMax = p.min() + anchorMax * glm::vec2(p.w, p.h);
  // The parent's rectangle is already scaled, so only the offsets in canvas units take the
  // inherited scale. The own scale shrinks about the pivot: a parent 400 wide, anchors and pivot
  // at 0.5, sizeDelta 100 and own scale 0.5 give size 50, pivot point 200 and origin 175.
  const glm::vec2 size = ((pMax - pMin) + sizeDelta * inherited) * own;
  const glm::vec2 pivotPoint = pMin + (pMax - pMin) * pivot + anchoredPosition * inherited;
  const glm::vec2 origin = pivotPoint - size * pivot;
  return {origin.x, origin.y, std::fabs(size.x), std::fabs(size.y)};
}

std::optional<Rect> UIElement::ScreenClip() const {
  std::optional<Rect> clip;
  for (const UIElement* e = parentElement(); e; e = e->parentElement()) {
    if (!e->clipChildren) continue;
    const Rect r = e->ScreenRect();
    if (!clip) {
      clip = r;
      continue;
    }
    const float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
    const float x1 = std::min(clip->x + clip->w, r.x + r.w), y1 = std::min(clip->y + clip->h, r.y + r.h);
    // Clips that don't overlap leave a rectangle of zero size, not a negative one; an empty
    // optional means no clipping at all.
    clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  return clip;
}

Rect UIElement::ScreenRect() const {
  const Canvas* c = canvas();
  if (!c) return CanvasRect();
  Rect r = CanvasRect().Scaled(c->ScaleFactor());
  const Rect area = c->ScreenArea();
  r.x += area.x;
  r.y += area.y;
  return r;
}

Rect Canvas::ScreenArea() const {
  const glm::vec2 screen = engine().input().screenSize();
  if (letterboxAspect <= 0 || screen.x <= 0 || screen.y <= 0 || screen.x / screen.y >= letterboxAspect)
    return {0, 0, screen.x, screen.y};
  // A screen narrower than the aspect gets bars above and below: 1000 x 1000 at aspect 1.6 gives h
  // = 625, starting at y = 187.5.
  const float h = screen.x / letterboxAspect;
  return {0, (screen.y - h) * 0.5f, screen.x, h};
}

float Canvas::ScaleFactor() const {
  const Rect area = ScreenArea();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || area.w <= 0 || area.h <= 0) return 1.0f;
  const float w = area.w / referenceResolution.x, h = area.h / referenceResolution.y;
  if (scaleMode == CanvasScale::Expand) return std::min(w, h);
  // Blends the ratios as logarithms, so doubling and halving cancel out: w = 2, h = 0.5 and a
  // match of 0.5 give 1, where a plain average gives 1.25.
  return std::exp2(std::log2(w) + (std::log2(h) - std::log2(w)) * matchWidthOrHeight);
}

glm::vec2 Canvas::Size() const {
  const Rect area = ScreenArea();
  return glm::vec2(area.w, area.h) / ScaleFactor();
}

}  // namespace engine
