/*
 * Fills the rim row for one bus from two sources: the saved data gives ownership, price and the
 * worn rim, the catalog gives the pictures. A click on a rim comes back through two channels,
 * first to preview and highlight it, then to record it in rimIndex and choose between the buy,
 * apply and done controls. Applying and buying act on busIndex and rimIndex, so both must be
 * current before either runs. The row is rebuilt on entering the tab and on a bus change, while a
 * purchase or an applied rim only updates the existing buttons.
 */
#include "game/menus/WheelRimTab.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/BusDataContainer.h"
#include "game/data/MainDataManager.h"
#include "game/data/Store.h"
#include "game/driving/BusController.h"
#include "game/menus/ItemRow.h"
#include "game/menus/PurchasePromptView.h"
#include "game/menus/ShopControls.h"
#include "game/menus/TabsManager.h"
#include "game/menus/WheelRimButton.h"

namespace game {
namespace {

// Null for a row item without a WheelRimButton.
engine::SceneObject* HighlightOf(engine::SceneObject& o) {
  auto* b = o.GetComponent<WheelRimButton>();
  return b ? b->isSelected : nullptr;
}

}  // namespace

// The channels are static and the lambdas hold this, so each listener is keyed by this and must be
// removed in OnDisable; otherwise a later raise would call into a tab that is disabled or gone.
void WheelRimTab::OnEnable() {
  TabsManager::BusChanged.Add(this, [this](int i) { BusIndex(i); });
  WheelRimButton::RimSelected.Add(this, [this](const engine::Texture* t, int i) { ChangeRim(t, i); });
  WheelRimButton::LockedRim.Add(this, [this](int i, bool bought) { LockedRim(i, bought); });
}

void WheelRimTab::OnDisable() {
  TabsManager::BusChanged.Remove(this);
  WheelRimButton::RimSelected.Remove(this);
  WheelRimButton::LockedRim.Remove(this);
}

void WheelRimTab::EnterState() {
  Show(wheelsPanel, true);
  if (buttonBG) buttonBG->sprite = selectedUI;
  // A BusChanged raised while this component was disabled was not heard, so the index is read
  // afresh before the row is built.
  if (tabsManager) busIndex = tabsManager->busIndex;
  GenerateRims(busIndex);
}

void WheelRimTab::ExitState() {
  Show(wheelsPanel, false);
  if (buttonBG) buttonBG->sprite = UnSelectedUI;
}

void WheelRimTab::ChangeTab() {
  if (tabsManager) tabsManager->ChangeTab(this);
}

void WheelRimTab::BusIndex(int index) {
  busIndex = index;
  GenerateRims(index);
}

// Clears the row before checking anything, so an unknown bus or an index out of range leaves it
// empty rather than showing another bus's rims. The same index picks the saved bus and the sorted
// template, so both must keep the same order.
void WheelRimTab::GenerateRims(int index) {
  ClearAll();
  const BusCustomizationData* bus = SavedBus(index);
  const std::vector<const engine::Template*> templates = SortedBusTemplates(engine());
  if (!bus || !uiPrefab || !rimParent || index < 0 || static_cast<size_t>(index) >= templates.size()) return;
  const BusDataContainer* catalog = templates[static_cast<size_t>(index)]->Catalog<BusDataContainer>();
  for (size_t i = 0; i < bus->wheelRims.size(); ++i) {
    engine::SceneObject& o = AddRowItem(engine(), *uiPrefab, &rimParent->object(), i);
    if (auto* b = o.GetComponent<WheelRimButton>()) {
      b->rimIndex = static_cast<int>(i);
      b->isPurchased = bus->wheelRims[i].isPurchased;
      Show(b->isLocked, !b->isPurchased);
      Show(b->isApplied, b->rimIndex == bus->selectedRim);
      // The save may list more rims than the catalog: with 5 saved and 4 in the catalog, the last
      // button gets a null picture. The pointer refers into the catalog's own vector, which must
      // outlive the button and stay unchanged.
      b->rimTexture = catalog && i < catalog->wheelRims.size() ? &catalog->wheelRims[i].sprite : nullptr;
      if (auto* face = o.GetComponentInChildren<engine::RawImage>()) face->texture = b->rimTexture;
      const bool saved = b->rimIndex == bus->selectedRim;
      Show(b->isSelected, saved);
      // Points rimIndex back at the worn rim, so an index chosen on the previous bus is not
      // carried over when this bus has a match.
      if (saved) {
        rimIndex = b->rimIndex;
        Show(applybtn, false);
        Show(doneBtn, true);
      }
    }
    rimUIList.push_back(&o);
  }
  ArrangeItems(&rimParent->object());
}

void WheelRimTab::ClearAll() { ClearRow(engine(), rimUIList); }

// Only a preview: the texture goes onto the model's material and nothing is saved. The highlight
// still moves when there is no model or rim material.
void WheelRimTab::ChangeRim(const engine::Texture* rimtexture, int index) {
  if (tabsManager && tabsManager->playerBus)
    if (auto* model = tabsManager->playerBus->GetComponent<BusController>(); model && model->rimMaterial)
      model->rimMaterial->mainTexture = rimtexture;
  SelectIndex(index);
  ClickFeedback(engine());
}

void WheelRimTab::LockedRim(int index, bool isPurchased) {
  SelectIndex(index);
  rimIndex = index;
  const BusCustomizationData* bus = SavedBus(busIndex);
  const bool known = bus && index >= 0 && static_cast<size_t>(index) < bus->wheelRims.size();
  // The index is checked against the saved rims before the price is read; -1 is passed when there
  // is no such rim.
  ShowBuyOrApply(applybtn, buyBtn, pricetext, isPurchased, known ? bus->wheelRims[static_cast<size_t>(index)].price : -1);
  // Comes after ShowBuyOrApply so that the worn rim ends with apply hidden and done shown,
  // whatever that call did to the apply button.
  if (bus && index == bus->selectedRim) {
    Show(applybtn, false);
    Show(doneBtn, true);
  } else {
    Show(doneBtn, false);
  }
}

void WheelRimTab::ApplyRim() {
  // The applied badges move only if ChooseRim reports success, which keeps the row in step with
  // the saved choice.
  if (MainDataManager* store = MainDataManager::instance; store && ChooseRim(*store, busIndex, rimIndex))
    MarkApplied(rimUIList, rimIndex, &WheelRimButton::rimIndex);
  ClickFeedback(engine());
  Show(applybtn, false);
  Show(doneBtn, true);
}

void WheelRimTab::OpenbuyPrompt() {
  const BusCustomizationData* bus = SavedBus(busIndex);
  if (bus && rimIndex >= 0 && static_cast<size_t>(rimIndex) < bus->wheelRims.size() && PurchasePromptView::instance)
    PurchasePromptView::instance->OpenPrompt(
        PurchaseLogo::AssuranceLogo,
        fmt::format("WOULD YOU LIKE TO BUY THIS RIM FOR {} COINS", bus->wheelRims[static_cast<size_t>(rimIndex)].price),
        [this] { BuyRim(); }, "BUY", "CANCEL");
}

// Reads rimIndex when the prompt is confirmed, not when it was opened. On a shortfall it returns
// early, leaving the row and its controls as they were.
void WheelRimTab::BuyRim() {
  MainDataManager* store = MainDataManager::instance;
  PurchasePromptView* prompt = PurchasePromptView::instance;
  if (!store) return;
  const PurchaseResult r = Purchase(*store, RimItem(store->mainDataModel, busIndex, rimIndex));
  if (r.outcome == PurchaseOutcome::NotEnoughCoins) {
    if (prompt)
      prompt->OpenPrompt(
          PurchaseLogo::NotEnoughCoins,
          fmt::format("YOU NEED {} MORE COINS TO PURCHASE THIS RIM, YOU LIKE TO BUY SOME COINS??", r.shortfall), nullptr);
    return;
  }
  if (prompt) prompt->OpenPrompt(PurchaseLogo::SuccessLogo, "CONGRATES!! YOU HAVE PURCHASED THIS RIM SUCCESSFULLY",
                                 [prompt] { prompt->ClosePrompt(); });
  // Buying does not put the rim on: the button is marked bought and apply is offered, so choosing
  // it remains a separate step.
  MarkBought(rimUIList, rimIndex, &WheelRimButton::rimIndex);
  Show(applybtn, true);
  Show(buyBtn, false);
}

void WheelRimTab::SelectIndex(int index) {
  // Compares list positions, which equal rimIndex because GenerateRims appends the buttons in
  // order from 0. An index outside the row clears every highlight.
  for (size_t i = 0; i < rimUIList.size(); ++i) Show(HighlightOf(*rimUIList[i]), static_cast<int>(i) == index);
}

}  // namespace game
