/*
 * Turns pointer positions and values set by code into one stored value. Both pass through Clean,
 * and handlers run only when the cleaned value differs from the stored one. A press and a drag are
 * handled alike, so the value jumps to the pointer at once.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/UIElement.h"

namespace engine {

float Slider::Clean(float v) const {
  // The bounds may be given in reverse, but clamp needs them in order.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  v = Clean(v);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clean(v); }

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero.
  return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetFromPointer(glm::vec2 screen) {
  if (!interactable) return;
  const UIElement* rect = GetComponent<UIElement>();
  if (!rect) return;
  const Rect r = rect->ScreenRect();
  if (r.w <= 0) return;
  const float t = std::clamp((screen.x - r.x) / r.w, 0.0f, 1.0f);
  // Also works for a reversed range: from 10 to 0, a quarter of the way gives 7.5.
  SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEventData& e) { SetFromPointer(e.position); }
void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.position); }

bool Slider::ReadProperty(std::string_view name, PropertyValue& out) const {
  if (name == "value") out = static_cast<double>(value_);
  else if (name == "minValue") out = static_cast<double>(minValue);
  else if (name == "maxValue") out = static_cast<double>(maxValue);
  else if (name == "interactable") out = interactable;
  else return false;
  return true;
}

}  // namespace engine
