// A button of one steering wheel of the steering shop. A click raises its index, then moves
// the highlight.
#pragma once

#include "game/core/Channel.h"
#include "game/menus/CockpitItemButton.h"

namespace game {

class SteeringButtonUI : public CockpitItemButton {
 public:
  static inline Channel<void(int)> GetSelectedIndex;

  void OnButtonClick();
  void OnCreate() override;
};

}  // namespace game
