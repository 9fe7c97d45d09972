// The garage's tab switcher: one tab open at a time, the garage's current
// bus relayed to the tabs, and the bus model the tabs paint and dress.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/Channel.h"

namespace engine {
class Button;
}

namespace game {

class TabSetup;
class UI_tabsBaseStates;
struct SelectedBus;

class TabsManager : public engine::Component {
 public:
  // The garage's bus (saved record index), right after busIndex takes it.
  static inline Channel<void(int)> BusChanged;

  engine::Ref<engine::SceneObject> playerBus;  // the model shown; from busSelectionUI::PlayerBus
  int busIndex = 0;
  UI_tabsBaseStates* firstTab = nullptr;  // opened whenever the garage opens
  SelectedBus* selectedBus = nullptr;
  engine::Button* healthTabBtn = nullptr;  // the repair tab's button
  UI_tabsBaseStates* currentState = nullptr;

  // Exits the open tab, enters this one (the open one is re-entered), with the click sound.
  void ChangeTab(UI_tabsBaseStates* uI_Tabs);
  void BusIndex(int pass);
  void PlayerBus(engine::SceneObject& obj) { playerBus = &obj; }
  void ChangeState(TabSetup*) {}
  void NavigateToHealthtab() {}

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
