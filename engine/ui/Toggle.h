// An on/off switch flipped by a tap.
#pragma once

#include "engine/ui/Button.h"

namespace engine {

class Toggle : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Color onColor{0.2f, 0.75f, 0.35f, 1.0f};
  Color offColor{0.35f, 0.35f, 0.38f, 1.0f};
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Sets the state; handlers run if it changed.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  void OnPointerClick(const PointerEventData&) override;
  bool ReadProperty(std::string_view name, PropertyValue& out) const override;

 private:
  bool isOn_ = false;
};

}  // namespace engine
