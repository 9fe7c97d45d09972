// The run-time mirror of the settings shared by the settings screen and the control hub.
#pragma once

#include "game/core/Enums.h"

namespace game {

struct SettingsScritables {
  float music = 0;  // mirrors SettingsFormat::musicPercent (dB)
  float sound = 0;  // mirrors SettingsFormat::soundPercent (dB)
  Controls controls = Controls::Buttons;
  Graphics graphics = Graphics::Low;
};

}  // namespace game
