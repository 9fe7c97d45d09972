// A button of one instrument cluster of the cluster shop. A click moves the highlight,
// raises its index, then sounds.
#pragma once

#include "game/core/Channel.h"
#include "game/menus/CockpitItemButton.h"

namespace game {

class ConsoleButtonUI : public CockpitItemButton {
 public:
  static inline Channel<void(int)> GetSelectedIndex;

  void OnButtonClick();
  void OnCreate() override;
};

}  // namespace game
