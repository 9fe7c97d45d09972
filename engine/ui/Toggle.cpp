/*
 * A tap and a direct call share SetIsOn, which stores the new value before the handlers run, so a
 * handler already reads the new state.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (interactable && isActiveAndEnabled()) SetIsOn(!isOn_);
}

bool Toggle::ReadProperty(std::string_view name, PropertyValue& out) const {
  if (name == "isOn") out = isOn_;
  else if (name == "interactable") out = interactable;
  else return false;
  return true;
}

}  // namespace engine
