// A horizontal slider from minValue (left) to maxValue (right), dragged by
// the pointer or set by code.
#pragma once

#include "engine/render/Color.h"
#include "engine/ui/Button.h"

namespace engine {

class Slider : public Component, public PointerHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  Color fillColor{0.2f, 0.75f, 0.35f, 1.0f};
  Color backColor{0.1f, 0.1f, 0.12f, 0.8f};
  Color handleColor = Color::White();
  bool showHandle = true;
  UIEvent<float> onValueChanged;

  float value() const { return value_; }
  // Sets the value (clamped, rounded for whole numbers); handlers run if it changed.
  void SetValue(float v);
  // Same without running the handlers.
  void SetValueWithoutNotify(float v);
  // The value as a fraction 0..1 of the range.
  float normalizedValue() const;

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  bool ReadProperty(std::string_view name, PropertyValue& out) const override;

 private:
  float Clean(float v) const;
  void SetFromPointer(glm::vec2 screen);
  float value_ = 0.0f;
};

}  // namespace engine
