/*
 * Shows a bus's health and sells its repair. SetSliderValue turns the saved record into the bar,
 * the percentage and repairCost; OpenRepairPanel and Repair then work from that stored cost, not a
 * fresh one. A change of bus or health therefore has to be followed by SetSliderValue before the
 * player is asked or charged. Both success notices end in RepairSuccess.
 */
#include "game/menus/HeathRestoreTab.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Rounding.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/data/MainDataManager.h"
#include "game/data/SelectedBus.h"
#include "game/data/Store.h"
#include "game/menus/PurchasePromptView.h"
#include "game/menus/ShopControls.h"
#include "game/menus/TabsManager.h"
#include "game/menus/UIViewModel.h"

namespace game {

void HeathRestoreTab::OnEnable() { TabsManager::BusChanged.Add(this, [this](int i) { BusChanged(i); }); }
void HeathRestoreTab::OnDisable() { TabsManager::BusChanged.Remove(this); }

void HeathRestoreTab::EnterState() {
  if (buttonBG) buttonBG->sprite = selectedUI;
  Show(healthPanel, true);
  // Takes the current position from the tab switcher, which covers bus changes raised while this
  // tab was not subscribed.
  if (tabManager) busIndex = tabManager->busIndex;
  SetSliderValue(busIndex);
}

void HeathRestoreTab::ExitState() {
  if (buttonBG) buttonBG->sprite = UnSelectedUI;
  Show(healthPanel, false);
}

void HeathRestoreTab::Changetab() {
  if (tabManager) tabManager->ChangeTab(this);
}

void HeathRestoreTab::BusChanged(int index) {
  busIndex = index;
  SetSliderValue(index);
}

void HeathRestoreTab::SetSliderValue(int index) {
  const BusCustomizationData* bus = SavedBus(index);
  if (!bus) return;
  // The casts keep the fraction that integer division would drop: 750 of 1000 gives 0.75, not 0. A
  // maximum of zero counts as no health instead of dividing by it.
  const float share =
      bus->maxBusHealth != 0 ? static_cast<float>(bus->busHealth) / static_cast<float>(bus->maxBusHealth) : 0.0f;
  float percent = 0;
  if (healthSlider) {
    healthSlider->SetValue(healthSlider->maxValue * share);  // the bar stops at its minimum
    // The percentage is read back from the slider, so the text agrees with the bar. On a slider
    // from 0.1 to 1, a health of 5 in 100 shows as 10%.
    percent = healthSlider->maxValue != 0 ? healthSlider->value() / healthSlider->maxValue * 100.0f : 0.0f;
  }
  if (busCondition) busCondition->text = std::to_string(engine::RoundToInt(percent)) + "%";
  repairCost = RepairCost(*bus);
  // Integer division, used only in the log line: 1 at full health and 0 for a partly damaged bus.
  const int whole = bus->maxBusHealth != 0 ? bus->busHealth / bus->maxBusHealth : 0;
  engine().log().Info(fmt::format("Drovan Repaircost {} {} {}", bus->maxBusHealth, bus->busHealth, whole));
  if (repairPrice) repairPrice->text = std::to_string(repairCost);
}

void HeathRestoreTab::OpenRepairPanel() {
  if (PurchasePromptView* prompt = PurchasePromptView::instance) {
    // With nothing to pay, the notice goes straight to RepairSuccess, so a player on the repair
    // route still gets back to bus selection without a charge.
    if (repairCost <= 0)
      prompt->OpenPrompt(PurchaseLogo::SuccessLogo, "THIS BUS IS ALREADY IN GREAT CONDITION, ENJOY YOUR RIDE",
                         [this] { RepairSuccess(); });
    else
      prompt->OpenPrompt(PurchaseLogo::AssuranceLogo, fmt::format("WOULD YOU LIKE TO REPAIR THIS BUS FOR {}", repairCost),
                         [this] { Repair(); }, "REPAIR", "CANCEL");
  }
  ClickFeedback(engine());
}

void HeathRestoreTab::Repair() {
  MainDataManager* store = MainDataManager::instance;
  PurchasePromptView* prompt = PurchasePromptView::instance;
  if (!store) return;
  const PurchaseResult r = Purchase(*store, RepairItem(store->mainDataModel, busIndex, repairCost));
  if (r.outcome == PurchaseOutcome::NotEnoughCoins) {
    if (prompt)
      prompt->OpenPrompt(PurchaseLogo::NotEnoughCoins,
                         fmt::format("YOU NEED {} MORE COINS TO REPAIR THIS BUS", r.shortfall), nullptr);
  } else {
    // Paid, or already repaired by a first tap: the same notice, charged once.
    if (prompt)
      prompt->OpenPrompt(PurchaseLogo::SuccessLogo, "YOU HAVE SUCCESSFULLY REPAIRED THIS BUS ENJOY YOUR RIDE",
                         [this] { RepairSuccess(); });
    // Reads the saved record again, so the bar and repairCost follow the repair and the next
    // question does not use the old price.
    SetSliderValue(busIndex);
  }
  ClickFeedback(engine());
}

void HeathRestoreTab::RepairSuccess() {
  // The change of screen needs the repair flag; the prompt is closed either way.
  if (selectedBus && selectedBus->isRepair && UIViewModel::instance) UIViewModel::instance->BusSelection();
  if (PurchasePromptView::instance) PurchasePromptView::instance->ClosePrompt();
}

}  // namespace game
