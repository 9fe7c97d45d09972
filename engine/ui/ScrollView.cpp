/*
 * Slides a row inside a clipping viewport by moving the content's anchored position. Drags, wheel
 * turns and bringing an item into view all become a change of offset that ends in SetOffset, which
 * holds it within the row's overhang. The late frame pass applies the same offset again, so a
 * resized row is clamped anew.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/Property.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIElement.h"

namespace engine {

void ScrollView::OnCreate() {
  if (auto* viewport = GetComponent<UIElement>()) {
    viewport->clipChildren = true;
    viewport->raycastTarget = true;  // a drag between items lands here
  }
  SetOffset(offset_);  // the row starts at the window's left edge
}

float ScrollView::MaxOffset() const {
  const auto* viewport = GetComponent<UIElement>();
  if (!content || !viewport) return 0.0f;
  // Dividing by the content's scale puts both widths in the content's own units, those of the
  // offset. A row of 3000 in a window of 1000 gives 2000; a shorter row gives 0.
  const float scale = content->AccumulatedScale();
  const float row = content->CanvasRect().w / (scale > 0 ? scale : 1.0f);
  const float window = viewport->CanvasRect().w / (scale > 0 ? scale : 1.0f);
  return std::max(0.0f, row - window);
}

void ScrollView::SetOffset(float offset) {
  // Without content the limit is 0, so the offset falls back to 0.
  offset_ = std::clamp(offset, 0.0f, MaxOffset());
  if (!content) return;
  content->anchorMin = content->anchorMax = {0.0f, 0.5f};
  content->pivot = {0.0f, 0.5f};
  content->anchoredPosition = {-offset_, 0.0f};
}

void ScrollView::ScrollIntoView(const UIElement& element) {
  const auto* viewport = GetComponent<UIElement>();
  if (!viewport || !content) return;
  const Rect window = viewport->CanvasRect(), item = element.CanvasRect();
  const float scale = std::max(content->AccumulatedScale(), 1e-6f);
  // The left edge is tested first, so an item overhanging both sides is aligned by its start.
  if (item.x < window.x) ScrollBy((item.x - window.x) / scale);
  else if (item.x + item.w > window.x + window.w) ScrollBy((item.x + item.w - window.x - window.w) / scale);
}

ScrollView* ScrollView::Enclosing(const SceneObject& object) {
  // The search begins at the parent, so a scroll view never finds itself, and it passes over
  // disabled ones.
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    if (auto* view = t->object().GetComponent<ScrollView>(); view && view->isActiveAndEnabled()) return view;
  return nullptr;
}

void ScrollView::OnDrag(const PointerEventData& e) {
  const auto* viewport = GetComponent<UIElement>();
  const float toCanvas = viewport ? viewport->CanvasRect().w / std::max(viewport->ScreenRect().w, 1e-6f) : 1.0f;
  const float scale = std::max(content ? content->AccumulatedScale() : 1.0f, 1e-6f);
  // Dragging left has a negative delta and must raise the offset, hence the minus.
  ScrollBy(-e.delta.x * toCanvas / scale);
}

bool ScrollView::ReadProperty(std::string_view name, PropertyValue& out) const {
  if (name == "offset") out = static_cast<double>(offset_);
  else if (name == "maxOffset") out = static_cast<double>(MaxOffset());
  else return false;
  return true;
}

}  // namespace engine
