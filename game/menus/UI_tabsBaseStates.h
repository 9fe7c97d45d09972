// The abstract garage tab: the tab switcher enters and exits it.
#pragma once

#include "engine/core/Component.h"

namespace game {

class UI_tabsBaseStates : public engine::Component {
 public:
  virtual void EnterState() = 0;
  virtual void UpdateState() = 0;
  virtual void ExitState() = 0;
};

}  // namespace game
