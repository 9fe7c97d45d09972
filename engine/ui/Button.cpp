/*
 * Pointer down and up set and clear the held state, while a click, from the pointer or from code,
 * reaches the handlers only on an interactable, active and enabled button.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) { pressed_ = interactable; }
void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; }
void Button::OnPointerClick(const PointerEventData&) { Click(); }

bool Button::ReadProperty(std::string_view name, PropertyValue& out) const {
  if (name == "interactable") {
    out = interactable;
    return true;
  }
  if (name == "pressed") {
    out = pressed_;
    return true;
  }
  return false;
}

}  // namespace engine
