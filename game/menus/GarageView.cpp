/*
 * Runs the garage screen around currentbus, the position that the cards, the saved records and the
 * BusChanged listeners share. EnterState loads the sorted templates and builds a card for each,
 * and ExitState destroys the cards again. An arrow press or a card selection moves currentbus,
 * announces it and refreshes the lock and price. Buying goes from OpenBuyPrompt through the
 * prompt's yes to PurchaseBus, which ends in a notice or a closed prompt.
 */
#include "game/menus/GarageView.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/BusDataContainer.h"
#include "game/data/MainDataManager.h"
#include "game/data/SelectedBus.h"
#include "game/data/Store.h"
#include "game/menus/CoinCountUp.h"
#include "game/menus/PurchasePromptView.h"
#include "game/menus/ShopControls.h"
#include "game/menus/busSelectionUI.h"

namespace game {

void GarageView::OnEnable() {
  busSelectionUI::SelectedBusIndex.Add(this, [this](int pass) { setIndex(pass); });
  MainDataManager::UpdateCoinBalance.Add(this, [this](int coins) { GetCoinUpdate(coins); });
}

void GarageView::OnDisable() {
  busSelectionUI::SelectedBusIndex.Remove(this);
  MainDataManager::UpdateCoinBalance.Remove(this);
}

void GarageView::EnterState() {
  object().SetActive(true);
  Show(busSpawnpoint, true);
  // The spot is emptied before CreateUIList raises the bus position, so nothing a listener puts
  // there in answer is cleared by this step.
  DestroyChildren(engine(), busSpawnpoint);
  busprefabs = SortedBusTemplates(engine());
  Show(stageCamera, true);
  Show(tabmanager, true);
  CreateUIList();
  if (MainDataManager::instance) ShowCoins(coinsValue, MainDataManager::instance->mainDataModel.playerDataModel.coins, false);
}

void GarageView::ExitState() {
  // HeathRestoreTab reads this flag when a repair notice is confirmed, to go back to bus
  // selection. Left set, it would carry that route into a later visit to the garage.
  if (selectedBus) selectedBus->isRepair = false;
  Show(tabmanager, false);
  Show(stageCamera, false);
  ClearUIList();
  Close();
}

void GarageView::Close() { object().SetActive(false); }

void GarageView::CreateUIList() {
  if (uiPrefab && contentHolder) {
    for (size_t i = 0; i < busprefabs.size(); ++i) {
      engine::SceneObject& card = engine().Instantiate(*uiPrefab, contentHolder);
      card.transform().localScale = glm::vec3(1.0f);
      card.SetActive(true);
      if (auto* ui = card.GetComponent<busSelectionUI>()) {
        const BusDataContainer* data = busprefabs[i]->Catalog<BusDataContainer>();
        if (ui->m_TargetImage) ui->m_TargetImage->sprite = &data->uIImage;
        ui->busData = data;
        ui->m_BusPrefab = busprefabs[i];
        // The card's index is its place in the sorted templates, the same numbering that
        // currentbus and SavedBus use.
        ui->index = static_cast<int>(i);
        if (selectedBus && static_cast<int>(i) == selectedBus->selectedIndex) ui->UIOnClick();
      }
      uiBuses.push_back(&card);
    }
    ArrangeItems(contentHolder);
  }
  // Raised even when no card matched the selected bus, so listeners get a position on each entry.
  RaiseBusChanged(currentbus);
}

void GarageView::ClearUIList() {
  // The vector holds plain pointers to the cards, so it is emptied together with them and the
  // arrows cannot reach a destroyed card.
  uiBuses.clear();
  DestroyChildren(engine(), contentHolder);
}

void GarageView::NextBus() {
  // The size becomes an int before 1 is taken off. With no cards the bound is then -1 and the
  // press does nothing, where an unsigned size would wrap to a huge number.
  if (currentbus < static_cast<int>(uiBuses.size()) - 1) {
    ++currentbus;
    RaiseBusChanged(currentbus);
    if (auto* ui = uiBuses[static_cast<size_t>(currentbus)]->GetComponent<busSelectionUI>()) ui->UIOnClick();
    CheckBusLock(currentbus);
  }
  VisibilityNxtPrvBtn();
}

void GarageView::PreviousBus() {
  if (currentbus > 0) {
    --currentbus;
    RaiseBusChanged(currentbus);
    if (auto* ui = uiBuses[static_cast<size_t>(currentbus)]->GetComponent<busSelectionUI>()) ui->UIOnClick();
    CheckBusLock(currentbus);
  }
  VisibilityNxtPrvBtn();
}

void GarageView::VisibilityNxtPrvBtn() {
  // With three cards, position 0 shows only next, position 1 shows both arrows and position 2
  // shows only previous.
  Show(nxtbusBtn, currentbus < static_cast<int>(uiBuses.size()) - 1 || currentbus == 0);
  Show(prebusBtn, currentbus > 0);
}

void GarageView::CheckBusLock(int index) {
  const BusCustomizationData* bus = SavedBus(index);
  // A position without a saved record leaves the lock, the button and the price as they were.
  if (!bus) return;
  Show(busLock, !bus->isPurchased);
  Show(purchaseBtn, !bus->isPurchased);
  if (!bus->isPurchased && purchasePrice) purchasePrice->text = std::to_string(bus->price);
}

void GarageView::setIndex(int pass) {
  // The field is set before the raise, so a listener that looks at currentbus already finds the
  // new position.
  currentbus = pass;
  RaiseBusChanged(pass);
  VisibilityNxtPrvBtn();
  CheckBusLock(currentbus);
}

void GarageView::OpenBuyPrompt() {
  const BusCustomizationData* bus = SavedBus(currentbus);
  if (!bus || !PurchasePromptView::instance) return;
  PurchasePromptView::instance->OpenPrompt(PurchaseLogo::AssuranceLogo,
                                           fmt::format("WOULD YOU LIKE TO PURCHASE THIS BUS FOR {} COINS", bus->price),
                                           [this] { PurchaseBus(); });
}

void GarageView::PurchaseBus() {
  MainDataManager* store = MainDataManager::instance;
  PurchasePromptView* prompt = PurchasePromptView::instance;
  if (!store) return;
  const PurchaseResult r = Purchase(*store, BusItem(store->mainDataModel, currentbus));
  if (r.outcome == PurchaseOutcome::NotEnoughCoins) {
    if (prompt)
      prompt->OpenPrompt(PurchaseLogo::NotEnoughCoins,
                         fmt::format("YOU NEED {} MORE COINS TO PURCHASE THIS BUS", r.shortfall), nullptr);
    // Returning here leaves the lock and buy button untouched, since the bus is still not owned.
    return;
  }
  if (r.paid() && prompt)
    prompt->OpenPrompt(PurchaseLogo::SuccessLogo, "CONGRATS!! YOU HAVE PURCHASED NEW BUS SUCCESSFULLY",
                       [prompt] { prompt->ClosePrompt(); });
  else if (prompt)
    prompt->ClosePrompt();  // already owned: a second tap on the question
  // Reads the record again after the purchase, which takes the lock and buy button away once the
  // bus is marked bought.
  CheckBusLock(currentbus);
}

void GarageView::GetCoinUpdate(int coins) {
  ShowCoins(coinsValue, coins);
}

void GarageView::RaiseBusChanged(int index) {
  if (BusChanged.HasListeners()) BusChanged.Raise(index);
}

}  // namespace game
