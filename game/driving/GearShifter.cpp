#include "game/driving/GearShifter.h"

#include "engine/ui/Button.h"

namespace game {

void GearShifter::GearShift(const std::string& pass) {
  if (GearShifted.HasListeners()) GearShifted.Raise(pass);
}

void GearShifter::BindGearButton(int index, const std::string& gear) {
  if (index < 0 || index >= static_cast<int>(gearButtons.size()) || !gearButtons[index]) return;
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
  gearIndex = driveIndex;
}

void GearShifter::OnPointerUp(const engine::PointerEventData& e) {
  // Screen y grows downwards: a larger y on release is a swipe down.
  if (e.position.y > startPos.y) {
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
