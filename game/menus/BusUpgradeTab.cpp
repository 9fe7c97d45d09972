/*
 * Sells single upgrade steps for the chosen bus and mirrors its saved record on the tab.
 * EnterState copies the manager's bus index, and the bars, the question and the purchase then work
 * from that copy. Buying takes two steps: OpenBuyPrompt remembers the quality's key and asks, and
 * the prompt's yes runs BuyPrompt, which buys, reports the outcome, saves and redraws through
 * SetUISliders.
 */
#include "game/menus/BusUpgradeTab.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Rounding.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/data/MainDataManager.h"
#include "game/data/Store.h"
#include "game/menus/PurchasePromptView.h"
#include "game/menus/ShopControls.h"
#include "game/menus/TabsManager.h"

namespace game {
namespace {

// The braces stay in the text for OpenBuyPrompt to fill with the price, so each wording needs one
// pair.
std::string AskText(Quality q) {
  switch (q) {
    case Quality::Acceleration: return "WOULD YOU LIKE TO UPGRADE ACCELERATION FOR {} COINS";
    case Quality::Brake: return "WOULD YOU LIKE TO UPGRADE BRAKES FOR {} COINS";
    case Quality::Stability: return "WOULD YOU LIKE TO UPGRADE STABILITY FOR {} COINS";
    case Quality::Comfort: return "WOULD YOU LIKE TO UPGRADE COMFORT FOR {} COINS";
  }
  return "";
}

std::string DoneText(Quality q) {
  switch (q) {
    case Quality::Acceleration: return "CONGRATS!! YOU HAVE UPGRADED ACCELERATION OF THIS BUS SUCCESSFULLY";
    case Quality::Brake: return "CONGRATS!! YOU HAVE UPGRADED BRAKES OF THIS BUS SUCCESSFULLY";
    case Quality::Stability: return "CONGRATS!! YOU HAVE UPGRADED STABILITY OF THIS BUS SUCCESSFULLY";
    case Quality::Comfort: return "CONGRATS!! YOU HAVE UPGRADED COMFORT OF THIS BUS SUCCESSFULLY";
  }
  return "";
}

// The price as the labels and the question show it: whole coins as they are, else the step price unrounded.
std::string PriceText(float price) {
  // A cast to a whole number and back leaves the price equal only if it has no fraction: 250
  // prints as 250, while 12.5 fails the test and prints as 12.5.
  return price == static_cast<float>(static_cast<long long>(price)) ? std::to_string(static_cast<long long>(price))
                                                                    : fmt::format("{}", price);
}

}  // namespace

void BusUpgradeTab::EnterState() {
  if (buttonBG) buttonBG->sprite = selected;
  Show(upgradePanel, true);
  Show(cameraRotation, false);
  SetOtherButtons(false);
  // Taken before the bars are filled, since SetUISliders and both purchase steps use this copy.
  if (tabsManager) busIndex = tabsManager->busIndex;
  SetUISliders(busIndex);
}

void BusUpgradeTab::ExitState() {
  if (buttonBG) buttonBG->sprite = unselected;
  Show(upgradePanel, false);
  Show(cameraRotation, true);
  SetOtherButtons(true);
}

void BusUpgradeTab::ChangeTab() {
  if (!tabsManager) return;
  // Asks the manager for its current bus, because this class refreshes its own busIndex only on
  // entering the tab.
  const BusCustomizationData* bus = SavedBus(tabsManager->busIndex);
  if (bus && bus->isPurchased) tabsManager->ChangeTab(this);
}

void BusUpgradeTab::SetOtherButtons(bool status) {
  for (engine::SceneObject* o : otherButtons) Show(o, status);
}

void BusUpgradeTab::SetUISliders(int index) {
  const BusCustomizationData* bus = SavedBus(index);
  if (!bus) return;
  struct Row {
    Quality q;
    engine::Slider* bar;
    engine::Label* percent;
    engine::Label* cost;
    engine::SceneObject* marker;
  };
  const Row rows[] = {{Quality::Acceleration, acc_Slider, acc_text, acc_Cost, acc_upgraded},
                      {Quality::Brake, brake_Slider, brake_text, brake_Cost, brake_Upgraded},
                      {Quality::Stability, stability_Slider, stability_text, stability_Cost, stability_Upgraded},
                      {Quality::Comfort, comfort_Slider, comfort_text, comfort_Cost, comfort_upgrated}};
  for (const Row& r : rows) {
    const float value = QualityValue(*bus, r.q), max = QualityMax(*bus, r.q);
    if (r.bar) {
      // The share of the maximum is scaled to the bar's range and rounded: 2 of 3 on a bar of 100
      // gives 67. A zero maximum yields 0 instead of a division by zero.
      r.bar->SetValue(static_cast<float>(engine::RoundToInt(max != 0 ? value / max * r.bar->maxValue : 0.0f)));
      // Read back from the bar, so the text is a true percentage only when the bar's maxValue is
      // 100.
      if (r.percent) r.percent->text = fmt::format("{}%", static_cast<int>(r.bar->value()));
    }
    if (r.cost) r.cost->text = PriceText(QualityStepPrice(*bus, r.q));
  }
  for (const Row& r : rows) Show(r.marker, QualityValue(*bus, r.q) >= QualityMax(*bus, r.q));
}

void BusUpgradeTab::OpenBuyPrompt(const std::string& pass) {
  // Kept because the prompt's yes passes no argument; BuyPrompt parses the key again.
  upgradeElement = pass;
  const BusCustomizationData* bus = SavedBus(busIndex);
  const std::optional<Quality> q = QualityFromKey(pass);
  const std::string text =
      q && bus ? fmt::format(fmt::runtime(AskText(*q)), PriceText(QualityStepPrice(*bus, *q))) : std::string();
  if (PurchasePromptView::instance)
    PurchasePromptView::instance->OpenPrompt(PurchaseLogo::AssuranceLogo, text, [this] { BuyPrompt(); }, "UPGRADE",
                                             "CANCEL");
}

void BusUpgradeTab::BuyPrompt() {
  MainDataManager* store = MainDataManager::instance;
  PurchasePromptView* prompt = PurchasePromptView::instance;
  const std::optional<Quality> q = QualityFromKey(upgradeElement);
  if (!store) return;
  if (q) {
    // The item is built from the saved data at the moment of the yes, not from the price quoted in
    // the question.
    const PurchaseResult r = Purchase(*store, UpgradeItem(store->mainDataModel, busIndex, *q));
    if (prompt) {
      if (r.paid())
        prompt->OpenPrompt(PurchaseLogo::SuccessLogo, DoneText(*q), [prompt] { prompt->ClosePrompt(); });
      else if (r.outcome == PurchaseOutcome::NotEnoughCoins)
        prompt->OpenPrompt(PurchaseLogo::NotEnoughCoins,
                           fmt::format("YOU NEED {} MORE COINS TO UPGRADE THIS BUS", r.shortfall), nullptr);
      else  // already at its maximum: nothing to sell
        prompt->OpenPrompt(PurchaseLogo::SuccessLogo, "THIS BUS IS ALREADY FULLY UPGRADED",
                           [prompt] { prompt->ClosePrompt(); });
    }
  }
  // Saving and redrawing follow every outcome once a store exists; after a purchase the redraw
  // brings up the new level and the next step's price.
  store->SaveData(store->mainDataModel);
  SetUISliders(busIndex);
}

}  // namespace game
