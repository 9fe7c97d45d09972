/*
 * Runs the wheel shop as a loop between the row of buttons and the saved player record. Entering
 * the tab opens the shared cockpit shop layout and rebuilds the row from the saved wheels. A click
 * comes back through a static channel, which stores the index and previews that wheel without
 * saving it. Applying and buying both act on that stored index, so a selection has to come before
 * either of them. Purchases pass through a prompt whose callback does the actual buying.
 */
#include "game/menus/SteeringTab.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/data/MainDataManager.h"
#include "game/data/Store.h"
#include "game/menus/CockpitItemButton.h"
#include "game/menus/CockpitShop.h"
#include "game/menus/ItemRow.h"
#include "game/menus/PurchasePromptView.h"
#include "game/menus/ShopControls.h"
#include "game/menus/SteeringButtonUI.h"
#include "game/menus/TabsManager.h"

namespace game {

void SteeringTab::OnEnable() { SteeringButtonUI::GetSelectedIndex.Add(this, [this](int i) { GetSelectedIndex(i); }); }
void SteeringTab::OnDisable() { SteeringButtonUI::GetSelectedIndex.Remove(this); }

// The values are matched by position, so their order must follow the member order of
// CockpitShopParts.
CockpitShopParts SteeringTab::Parts() const {
  return {steeringPanel, cameraRotation, lockImg, busBuyBtn, applybtn, buyBtn, doneBtn, steeringPrice,
          buttonBG,      selected,       unselected, tabsManager};
}

// The layout is opened first; GenerateSteering then has the last word on the done and apply
// buttons.
void SteeringTab::EnterState() {
  OpenCockpitShop(Parts(), [this](bool on) { SetUI(on); });
  GenerateSteering();
}

void SteeringTab::ExitState() { CloseCockpitShop(Parts(), [this](bool on) { SetUI(on); }); }

void SteeringTab::ChangeTab() {
  if (tabsManager) tabsManager->ChangeTab(this);
}

void SteeringTab::SetUI(bool status) {
  for (engine::SceneObject* o : otherButtons) Show(o, status);
}

void SteeringTab::GenerateSteering() {
  // The old row goes before a new one is built, so entering the tab again does not leave two sets
  // of buttons.
  ClearUI();
  const MainDataManager* store = MainDataManager::instance;
  if (store && steeringUI && steeringparent) {
    // One flag per saved wheel in record order, so position i in the row stands for
    // steeringData[i].
    std::vector<bool> bought;
    for (const SteeringDataModel& s : store->mainDataModel.steeringData) bought.push_back(s.isPurchased);
    const int applied = store->mainDataModel.playerDataModel.steeringIndex;
    steeringList = BuildCockpitRow(engine(), *steeringUI, steeringparent, bought, applied, CockpitWheelPicture);
    // Puts the saved wheel back in the cockpit view, replacing a wheel that was only previewed.
    if (cockpitWheel) cockpitWheel->sprite = CockpitWheelPicture(applied);
  }
  // The cluster is not sold here; it is drawn from the player record so the preview shows the
  // wheel beside the cluster in use.
  if (cockpitCluster && store && store->steeringConsoleData)
    cockpitCluster->sprite = CockpitClusterPicture(store->mainDataModel.playerDataModel.instrumentalCluster);
  Show(doneBtn, true);
  Show(applybtn, false);
}

void SteeringTab::ClearUI() { ClearRow(engine(), steeringList); }

void SteeringTab::GetSelectedIndex(int index) {
  const MainDataManager* store = MainDataManager::instance;
  // With 5 wheels only 0 to 4 pass; a rejected index leaves the earlier selection and preview
  // untouched.
  if (!store || index < 0 || static_cast<size_t>(index) >= store->mainDataModel.steeringData.size()) return;
  selecetedSteeringIndex = index;
  const SteeringDataModel& entry = store->mainDataModel.steeringData[static_cast<size_t>(index)];
  ShowCockpitItem(Parts(), entry.price, entry.isPurchased, index == store->mainDataModel.playerDataModel.steeringIndex);
  if (cockpitWheel) cockpitWheel->sprite = CockpitWheelPicture(index);
}

void SteeringTab::ApplySteering() {
  // The applied mark moves only when ChooseSteering reports success, while the done button appears
  // either way.
  if (MainDataManager* store = MainDataManager::instance; store && ChooseSteering(*store, selecetedSteeringIndex))
    MarkApplied(steeringList, selecetedSteeringIndex, &CockpitItemButton::index);
  Show(doneBtn, true);
}

// Only asks. The price in the text is read when the prompt opens, and BuySteering reads the
// selected index again when the callback runs.
void SteeringTab::PurchaseSteering() {
  const MainDataManager* store = MainDataManager::instance;
  if (!store || !PurchasePromptView::instance || selecetedSteeringIndex < 0 ||
      static_cast<size_t>(selecetedSteeringIndex) >= store->mainDataModel.steeringData.size())
    return;
  PurchasePromptView::instance->OpenPrompt(
      PurchaseLogo::AssuranceLogo,
      fmt::format("DO YOU WANNA UNLOCK THIS STEERING FOR {}?",
                  store->mainDataModel.steeringData[static_cast<size_t>(selecetedSteeringIndex)].price),
      [this] { BuySteering(); });
}

void SteeringTab::BuySteering() {
  MainDataManager* store = MainDataManager::instance;
  if (!store) return;
  // The purchase runs first, as an argument; its result then decides what the shared step shows on
  // the buttons and the row.
  FinishCockpitPurchase(Parts(), Purchase(*store, SteeringItem(store->mainDataModel, selecetedSteeringIndex)),
                        "STEERING", steeringList, selecetedSteeringIndex);
}

}  // namespace game
