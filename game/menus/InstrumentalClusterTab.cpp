/*
 * Runs the instrument cluster shop on the shared cockpit steps, adding the cluster records of the
 * save and a cockpit preview. Entering gives the tab the stage and builds the row; a clicked
 * button comes back through GetSelectedIndex and sets selectedConsoleIndex. ApplySteering,
 * PurchaseSteering and BuySteering all act on that index, so a selection has to come first. A
 * click changes only the preview and the buttons, while applying or buying goes to the store.
 */
#include "game/menus/InstrumentalClusterTab.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "game/data/MainDataManager.h"
#include "game/data/Store.h"
#include "game/menus/CockpitItemButton.h"
#include "game/menus/CockpitShop.h"
#include "game/menus/ConsoleButtonUI.h"
#include "game/menus/ItemRow.h"
#include "game/menus/PurchasePromptView.h"
#include "game/menus/ShopControls.h"
#include "game/menus/TabsManager.h"
#include "game/presentation/AudioManager.h"

namespace game {

void InstrumentalClusterTab::OnEnable() { ConsoleButtonUI::GetSelectedIndex.Add(this, [this](int i) { ConsoleSelected(i); }); }
void InstrumentalClusterTab::OnDisable() { ConsoleButtonUI::GetSelectedIndex.Remove(this); }

CockpitShopParts InstrumentalClusterTab::Parts() const {
  // The values are matched to CockpitShopParts by position, so their order must follow the
  // struct's. Several neighbours share the type SceneObject*, and swapping two of them would still
  // compile.
  return {instrumentalPanel, cameraRotation, lockImg, busBuyBtn, applyBtn, buyBtn, doneBtn, consolePrice,
          buttonBG,          selected,       unselected, tabsManager};
}

void InstrumentalClusterTab::EnterState() {
  OpenCockpitShop(Parts(), [this](bool on) { SetUI(on); });
  GenerateConsoles();
}

void InstrumentalClusterTab::ExitState() { CloseCockpitShop(Parts(), [this](bool on) { SetUI(on); }); }

void InstrumentalClusterTab::ChangeState() {
  if (tabsManager) tabsManager->ChangeTab(this);
}

void InstrumentalClusterTab::SetUI(bool status) {
  // The same list serves opening and closing the shop, so each control hidden on entry is given
  // back on exit.
  for (engine::SceneObject* o : otherButtons) {
    Show(o, status);
    if (o) engine().log().Info("Drovan obj name " + o->name());
  }
}

void InstrumentalClusterTab::GenerateConsoles() {
  // The old row goes first, so entering the tab again does not leave a second set of buttons
  // behind.
  ClearUI();
  const MainDataManager* store = MainDataManager::instance;
  if (store && ClusterUI && consoleParent) {
    std::vector<bool> bought;
    // Position i in this list is cluster i of the save, which keeps button numbers and saved
    // records in step.
    for (const InstrumentalClusterModel& c : store->mainDataModel.instrumentalClusterModels) bought.push_back(c.isPurchased);
    const int applied = store->mainDataModel.playerDataModel.instrumentalCluster;
    consoleList = BuildCockpitRow(engine(), *ClusterUI, consoleParent, bought, applied, CockpitClusterPicture);
    // Entering puts the preview back on the cluster in use, dropping one that was only looked at
    // before.
    if (cockpitCluster) cockpitCluster->sprite = CockpitClusterPicture(applied);
  }
  if (cockpitWheel && store && store->steeringConsoleData)
    cockpitWheel->sprite = CockpitWheelPicture(store->mainDataModel.playerDataModel.steeringIndex);
  // Nothing has been clicked yet, so leaving is the choice offered and apply stays hidden until
  // ConsoleSelected brings up the buttons for an item.
  Show(doneBtn, true);
  Show(applyBtn, false);
}

void InstrumentalClusterTab::ClearUI() { ClearRow(engine(), consoleList); }

void InstrumentalClusterTab::ConsoleSelected(int index) {
  const MainDataManager* store = MainDataManager::instance;
  // The range is checked before the index is stored, so a bad one leaves the earlier selection,
  // the buttons and the preview alone.
  if (!store || index < 0 || static_cast<size_t>(index) >= store->mainDataModel.instrumentalClusterModels.size()) return;
  selectedConsoleIndex = index;
  const InstrumentalClusterModel& entry = store->mainDataModel.instrumentalClusterModels[static_cast<size_t>(index)];
  // With cluster 1 in use, a click on a bought cluster 2 offers apply, and a click on 1 offers
  // only done.
  ShowCockpitItem(Parts(), entry.price, entry.isPurchased,
                  index == store->mainDataModel.playerDataModel.instrumentalCluster);
  if (cockpitCluster) cockpitCluster->sprite = CockpitClusterPicture(index);
  if (AudioManager::Instance) AudioManager::Instance->Play2Dsound("ButtonClick");
}

void InstrumentalClusterTab::ApplySteering() {
  // The mark moves only if ChooseCluster accepts the index; otherwise the row goes on showing the
  // cluster that was in use.
  if (MainDataManager* store = MainDataManager::instance; store && ChooseCluster(*store, selectedConsoleIndex))
    MarkApplied(consoleList, selectedConsoleIndex, &CockpitItemButton::index);
  Show(doneBtn, true);
  ClickFeedback(engine());
}

void InstrumentalClusterTab::PurchaseSteering() {
  const MainDataManager* store = MainDataManager::instance;
  // The stored index is checked again because this can be called before any button was clicked.
  if (!store || !PurchasePromptView::instance || selectedConsoleIndex < 0 ||
      static_cast<size_t>(selectedConsoleIndex) >= store->mainDataModel.instrumentalClusterModels.size())
    return;
  PurchasePromptView::instance->OpenPrompt(
      PurchaseLogo::AssuranceLogo,
      fmt::format("DO YOU WANNA UNLOCK THIS INSTRUMENTAL CLUSTER FOR {}",
                  store->mainDataModel.instrumentalClusterModels[static_cast<size_t>(selectedConsoleIndex)].price),
      [this] { BuySteering(); });
}

void InstrumentalClusterTab::BuySteering() {
  MainDataManager* store = MainDataManager::instance;
  if (!store) return;
  // The purchase runs while the arguments are evaluated, so the shared ending already gets its
  // result. The row and index let it take the lock off the right button.
  FinishCockpitPurchase(Parts(), Purchase(*store, ClusterItem(store->mainDataModel, selectedConsoleIndex)),
                        "INSTRUMENTAL CLUSTER", consoleList, selectedConsoleIndex);
}

}  // namespace game
