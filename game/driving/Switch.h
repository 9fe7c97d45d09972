// A two-image switch widget: ON shows the "Off" picture, OFF shows the "On" picture, and a
// third picture is hidden while the switch is on.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace game {

class Switch : public engine::Component {
 public:
  engine::Image* On = nullptr;
  engine::Image* Off = nullptr;
  engine::Image* img = nullptr;  // hidden while index is 1
  int index = 0;

  // Switches on: index 1, "Off" shown, "On" hidden.
  void ON();
  // Switches off: index 0, "On" shown, "Off" hidden.
  void OFF();

  void OnFrame() override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;
};

}  // namespace game
