// Haptic pulses as pad rumble.
#include "app/desktop/PadHaptics.h"

#include <SDL.h>

namespace app {
namespace {

struct Rumble {
  Uint16 low;   // the heavy motor, 0..0xFFFF
  Uint16 high;  // the light motor
  Uint32 milliseconds;
};

Rumble RumbleFor(engine::HapticStrength strength) {
  switch (strength) {
    case engine::HapticStrength::Light: return {0x2000, 0x6000, 40};
    case engine::HapticStrength::Medium: return {0x6000, 0x9000, 70};
    case engine::HapticStrength::Heavy: return {0xC000, 0xFFFF, 120};
  }
  return {0, 0, 0};
}

class PadHaptics : public engine::Haptics {
 public:
  void Pulse(engine::HapticStrength strength) override {
    const Rumble r = RumbleFor(strength);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (!SDL_IsGameController(i)) continue;
      // Only pads already open (DesktopInput opens them as they come); this never opens one.
      SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
      if (pad) SDL_GameControllerRumble(pad, r.low, r.high, r.milliseconds);
    }
  }
};

}  // namespace

std::unique_ptr<engine::Haptics> MakePadHaptics() { return std::make_unique<PadHaptics>(); }

}  // namespace app
