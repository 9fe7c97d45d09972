// The abstract screen: every menu and ride screen is one, switched by a state manager.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Enums.h"

namespace game {

class UIBaseStates : public engine::Component {
 public:
  // The screen's identifier.
  virtual UIStates GetStateName() = 0;
  // Shows the screen and refreshes it.
  virtual void EnterState() = 0;
  // Hides the screen.
  virtual void ExitState() = 0;
  // Per-frame work while the screen is current.
  virtual void UpdateState() = 0;
};

}  // namespace game
