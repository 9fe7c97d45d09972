/*
 * Holds the open tab and passes the garage's bus on to the tabs. While enabled it listens to the
 * garage, the bus selection and the plain tabs; enabling also opens the first tab. Bus changes are
 * stored, then raised again on its own channel, so tabs need not know the garage view.
 */
#include "game/menus/TabsManager.h"

#include "engine/ui/Button.h"
#include "game/data/SelectedBus.h"
#include "game/menus/GarageView.h"
#include "game/menus/ShopControls.h"
#include "game/menus/TabSetup.h"
#include "game/menus/UI_tabsBaseStates.h"
#include "game/menus/busSelectionUI.h"

namespace game {

void TabsManager::OnEnable() {
  GarageView::BusChanged.Add(this, [this](int i) { BusIndex(i); });
  busSelectionUI::PlayerBus.Add(this, [this](engine::SceneObject& bus) { PlayerBus(bus); });
  TabSetup::TabSwitch.Add(this, [this](TabSetup* tab) { ChangeState(tab); });
  ChangeTab(firstTab);
  // Sent here from the bad-condition warning: straight to the repair tab.
  if (selectedBus && selectedBus->isRepair && healthTabBtn) healthTabBtn->onClick.Invoke();
}

void TabsManager::OnDisable() {
  GarageView::BusChanged.Remove(this);
  busSelectionUI::PlayerBus.Remove(this);
  TabSetup::TabSwitch.Remove(this);
}

// Null keeps the open tab. Exit comes before enter, so a panel shared by both tabs ends up shown.
void TabsManager::ChangeTab(UI_tabsBaseStates* uI_Tabs) {
  if (!uI_Tabs) return;
  if (currentState) currentState->ExitState();
  currentState = uI_Tabs;
  uI_Tabs->EnterState();
  ClickFeedback(engine());
}

void TabsManager::BusIndex(int pass) {
  busIndex = pass;
  if (BusChanged.HasListeners()) BusChanged.Raise(pass);
}

}  // namespace game
