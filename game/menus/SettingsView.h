// The settings screen. Its save button raises SaveSettings with what the
// player chose; the settings store and the control hub listen.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Channel.h"
#include "game/data/SettingsFormat.h"

namespace game {

class SettingsView : public engine::Component {
 public:
  static inline Channel<void(const SettingsFormat&)> SaveSettings;
};

}  // namespace game
