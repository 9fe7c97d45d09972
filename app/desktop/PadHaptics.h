// Haptic pulses on the desktop: a short rumble on every open game pad.
#pragma once

#include <memory>

#include "engine/services/Haptics.h"

namespace app {

// A Haptics service that rumbles the pads DesktopInput has opened (nothing without a pad).
std::unique_ptr<engine::Haptics> MakePadHaptics();

}  // namespace app
