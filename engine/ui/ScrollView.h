// A window onto a row longer than itself: its object's rectangle is the
// viewport (children are clipped to it), `content` slides left and right
// inside it. A drag across the row (also one that starts on an item, which
// then is not tapped), the mouse wheel, and ScrollIntoView (what keys and
// pads use when the highlight moves to an item out of sight) slide it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class UIElement;

class ScrollView : public Component, public PointerHandler {
 public:
  UIElement* content = nullptr;  // the row; anchored at the viewport's left middle
  float wheelStep = 120.0f;      // canvas units one wheel notch slides
  float dragThreshold = 12.0f;   // screen pixels a press moves before it is a drag, not a tap

  // How far the row is slid left, canvas units (0 shows its start).
  float offset() const { return offset_; }
  // The largest offset: the row's width beyond the viewport's.
  float MaxOffset() const;
  void SetOffset(float offset);
  void ScrollBy(float canvasUnits) { SetOffset(offset_ + canvasUnits); }
  // Slides so the element (inside the content) is wholly in view; no move when it already is.
  void ScrollIntoView(const UIElement& element);
  // A wheel turn under the pointer: notches, positive scrolling towards the row's end.
  void OnWheel(float notches) { ScrollBy(notches * wheelStep); }

  // The scroll view an element lies inside, or null.
  static ScrollView* Enclosing(const SceneObject& object);

  void OnCreate() override;
  void OnDrag(const PointerEventData& e) override;
  void OnLateFrame() override { SetOffset(offset_); }  // the row may have grown or shrunk
  bool ReadProperty(std::string_view name, PropertyValue& out) const override;

 private:
  float offset_ = 0.0f;
};

}  // namespace engine
