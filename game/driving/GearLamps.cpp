/*
 * Recolours the lamps whenever the shifter announces a gear.
 */
#include "game/driving/GearLamps.h"

#include "engine/ui/Image.h"
#include "game/driving/GearShifter.h"

namespace game {

void GearLamps::OnEnable() {
  GearShifter::GearShifted.Add(this, [this](const std::string& g) { Show(g); });
}

void GearLamps::OnDisable() { GearShifter::GearShifted.Remove(this); }

void GearLamps::Show(const std::string& gear) {
  // Names are compared exactly, so a gear that matches no lamp leaves them all dark.
  for (Lamp& l : lamps)
    if (l.image) l.image->color = l.gear == gear ? litColor : darkColor;
}

}  // namespace game
