// The saved player settings: music and effects levels, control mode, graphics level.
#pragma once

#include "game/core/Enums.h"

namespace game {

struct SettingsFormat {
  float musicPercent = 0;  // mixer attenuation in dB: 0 full level, -80 silent
  float soundPercent = 0;  // same scale, effects
  Controls controls = Controls::Buttons;
  Graphics graphics = Graphics::Low;

  template <class Self, class V>
  static void VisitFields(Self& self, V&& v) {
    v("musicPercent", self.musicPercent);
    v("soundPercent", self.soundPercent);
    v("controls", self.controls);
    v("graphics", self.graphics);
  }
};

}  // namespace game
