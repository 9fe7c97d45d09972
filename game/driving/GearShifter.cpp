/*
 * Turns taps and swipes into clicks on the gear buttons, so touch, swipe and the initial gear
 * share the listeners bound to those buttons. BindGearButton has to run before the first frame, or
 * the click made there announces no gear.
 */
#include "game/driving/GearShifter.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/UIElement.h"

namespace game {

void GearShifter::GearShift(const std::string& pass) {
  if (GearShifted.HasListeners()) GearShifted.Raise(pass);
}

void GearShifter::BindGearButton(int index, const std::string& gear) {
  if (index < 0 || index >= static_cast<int>(gearButtons.size()) || !gearButtons[index]) return;
  // index and gear are captured by value, as the listener outlives this call.
  gearButtons[index]->onClick.AddListener([this, index, gear] {
    GearShift(gear);
    GearIndex(index);
  });
}

void GearShifter::ClickGear(int index) {
  if (index >= 0 && index < static_cast<int>(gearButtons.size()) && gearButtons[index])
    gearButtons[index]->onClick.Invoke();
}

void GearShifter::OnFirstFrame() {
  ClickGear(driveIndex);
  // Set directly as well, because ClickGear does nothing when the button is missing.
  gearIndex = driveIndex;
}

int GearShifter::GearAt(glm::vec2 screenPoint) const {
  for (size_t i = 0; i < gearButtons.size(); ++i) {
    const auto* rect = gearButtons[i] ? gearButtons[i]->GetComponent<engine::UIElement>() : nullptr;
    if (rect && rect->ScreenRect().Contains(screenPoint)) return static_cast<int>(i);
  }
  return -1;
}

void GearShifter::OnPointerUp(const engine::PointerEventData& e) {
  // A tap on a letter selects that gear.
  const glm::vec2 moved = e.position - startPos;
  // Both axes must stay within the limit: a move of (5, 12) is a tap, while (5, 13) is a swipe to
  // the next gear.
  if (std::fabs(moved.x) <= kTapSlop && std::fabs(moved.y) <= kTapSlop) {
    if (const int tapped = GearAt(e.position); tapped >= 0) gearIndex = tapped;
    ClickGear(gearIndex);
    return;
  }
  // Screen y grows downwards: a larger y on release is a swipe down.
  if (e.position.y > startPos.y) {
    // At either end the swipe returns without a click, so the current gear is not announced again.
    // The size is cast before subtracting, so an empty list gives -1 rather than a huge unsigned
    // number.
    if (gearIndex >= static_cast<int>(gearButtons.size()) - 1) return;
    ++gearIndex;
  } else if (e.position.y < startPos.y) {
    if (gearIndex <= 0) return;
    --gearIndex;
  }
  ClickGear(gearIndex);
}

bool GearShifter::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name != "gearIndex") return false;
  out = static_cast<double>(gearIndex);
  return true;
}

}  // namespace game
