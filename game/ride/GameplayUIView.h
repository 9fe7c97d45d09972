// The plain in-ride screen: the driving display shows through; nothing to do on entering or leaving.
#pragma once

#include "game/menus/UIBaseStates.h"

namespace game {

class GameplayUIView : public UIBaseStates {
 public:
  UIStates stateName = UIStates::GameplayUI;

  UIStates GetStateName() override { return stateName; }
  void EnterState() override {}
  void ExitState() override {}
  void UpdateState() override {}
};

}  // namespace game
