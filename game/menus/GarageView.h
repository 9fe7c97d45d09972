// The garage screen; for now it only shows and hides itself and ends a
// repair visit on the way out.
#pragma once

#include "game/menus/UIBaseStates.h"

namespace game {

struct SelectedBus;

class GarageView : public UIBaseStates {
 public:
  UIStates stateName = UIStates::Garage;
  SelectedBus* selectedBus = nullptr;

  UIStates GetStateName() override { return stateName; }
  void EnterState() override;
  // Hides the screen and clears the repair flag: the next visit opens on the first tab.
  void ExitState() override;
  void UpdateState() override {}
};

}  // namespace game
