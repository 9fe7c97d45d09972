/*
 * Builds a row of paint swatches from the saved record of a bus and lets the player preview, buy
 * and apply a colour. Opening the tab or changing the bus rebuilds the row. A swatch click arrives
 * over two static channels, one with the colour for the preview and one with the purchase state
 * for the buttons. Both leave the clicked index in colorIndex, and buying and applying later act
 * on that index together with busIndex.
 */
#include "game/menus/BusColorTab.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/HtmlColor.h"
#include "game/data/MainDataManager.h"
#include "game/data/Store.h"
#include "game/driving/BusController.h"
#include "game/menus/ColorUIButton.h"
#include "game/menus/ItemRow.h"
#include "game/menus/PurchasePromptView.h"
#include "game/menus/ShopControls.h"
#include "game/menus/TabsManager.h"

namespace game {

// The handlers capture this object and are keyed by it, so OnDisable has to remove the same three.
void BusColorTab::OnEnable() {
  TabsManager::BusChanged.Add(this, [this](int i) { BusIndex(i); });
  ColorUIButton::ColorSelected.Add(this, [this](Color c, int i) { ChangeBusColor(c, i); });
  ColorUIButton::ColorLocked.Add(this, [this](int i, bool bought) { LockedColor(i, bought); });
}

void BusColorTab::OnDisable() {
  TabsManager::BusChanged.Remove(this);
  ColorUIButton::ColorSelected.Remove(this);
  ColorUIButton::ColorLocked.Remove(this);
}

void BusColorTab::EnterState() {
  Show(colorPanelBG, true);
  if (buttonBG) buttonBG->sprite = selectedUI;
  // The tab manager's index is taken before the row is built, so the swatches belong to the bus
  // now on show.
  if (tabManager) busIndex = tabManager->busIndex;
  GenerateColors(busIndex);
}

void BusColorTab::ExitState() {
  Show(colorPanelBG, false);
  if (buttonBG) buttonBG->sprite = UnSelectedUI;
}

void BusColorTab::Changetab() {
  if (tabManager) tabManager->ChangeTab(this);
}

void BusColorTab::BusIndex(int pass) {
  busIndex = pass;
  GenerateColors(pass);
}

void BusColorTab::GenerateColors(int index) {
  ClearAllUI();
  const BusCustomizationData* bus = SavedBus(index);
  if (!bus) return;
  // This is a copy, so creating the swatches does not walk the store's own vector; selectedColor
  // is still read through the pointer.
  const std::vector<BusColors> colors = bus->busColors;
  isBusLocked = !bus->isPurchased;
  if (!isBusLocked)
    Show(doneBtn, true);
  else
    Show(applyColor, false);
  Show(buyColor, false);
  if (!colorButton || !colorsPanel) return;
  for (const BusColors& c : colors) {
    engine::SceneObject& o = AddRowItem(engine(), *colorButton, colorsPanel, colorsUI.size());
    if (auto* b = o.GetComponent<ColorUIButton>()) {
      // A colour code that cannot be parsed shows as white, and the rest of the row is still
      // built.
      b->GetColor = ParseHtmlColor(c.colorCode).value_or(Color::White());
      if (b->colorImg) b->colorImg->color = b->GetColor;
      Show(b->isLocked, !c.isPurchased);
      Show(b->isApplied, c.colorIndex == bus->selectedColor);
      b->colorIndex = c.colorIndex;
      b->isPurchased = c.isPurchased;
    }
    // An item without the button component is recorded too, so ClearAllUI receives it and
    // positions in colorsUI keep matching the saved colours.
    colorsUI.push_back(&o);
  }
  ArrangeItems(colorsPanel);
}

void BusColorTab::ClearAllUI() { ClearRow(engine(), colorsUI); }

void BusColorTab::ChangeBusColor(Color color, int index) {
  Show(applyColor, true);
  Show(buyColor, false);
  const BusCustomizationData* bus = SavedBus(busIndex);
  isBusLocked = !bus || !bus->isPurchased;
  if (isBusLocked) {
    Show(applyColor, false);
    Show(buyColor, false);
  }
  // This is only a preview: the colour goes to the materials, and nothing is saved before
  // ApplyColor.
  if (GetMaterial) GetMaterial->color = color;
  if (tabManager && tabManager->playerBus)
    if (auto* model = tabManager->playerBus->GetComponent<BusController>(); model && model->bodyMaterial)
      model->bodyMaterial->color = color;
  colorIndex = index;
  Show(applyColor, true);
  Show(doneBtn, false);
}

void BusColorTab::LockedColor(int index, bool isPurchased) {
  colorIndex = index;
  // The flag is the one left by the last GenerateColors or ChangeBusColor; it is not worked out
  // again here.
  if (isBusLocked) {
    Show(applyColor, false);
    Show(buyColor, false);
    return;
  }
  const BusCustomizationData* bus = SavedBus(busIndex);
  // The index comes from outside, so it is checked against the record before the price is read; -1
  // is passed on when there is no such colour.
  const bool known = bus && index >= 0 && static_cast<size_t>(index) < bus->busColors.size();
  ShowBuyOrApply(applyColor, buyColor, colorPrice, isPurchased, known ? bus->busColors[static_cast<size_t>(index)].price : -1);
  for (size_t i = 0; i < colorsUI.size(); ++i)
    if (auto* b = colorsUI[i]->GetComponent<ColorUIButton>()) Show(b->isSelected, static_cast<int>(i) == index);
}

void BusColorTab::ApplyColor() {
  // The applied mark moves only after ChooseColor reports success, so a refused choice leaves the
  // old mark in place.
  if (MainDataManager* store = MainDataManager::instance; store && ChooseColor(*store, busIndex, colorIndex))
    MarkApplied(colorsUI, colorIndex, &ColorUIButton::colorIndex);
  ClickFeedback(engine());
  Show(applyColor, false);
  Show(doneBtn, true);
}

void BusColorTab::OpenBuyPrompt() {
  const BusCustomizationData* bus = SavedBus(busIndex);
  // This only asks. The price in the text is read now, while the purchase runs later from the
  // prompt's button.
  if (bus && colorIndex >= 0 && static_cast<size_t>(colorIndex) < bus->busColors.size() && PurchasePromptView::instance)
    PurchasePromptView::instance->OpenPrompt(
        PurchaseLogo::AssuranceLogo,
        fmt::format("Would you like to Buy this paint for {} Coins", bus->busColors[static_cast<size_t>(colorIndex)].price),
        [this] { BuyColor(); }, "BUY", "CANCEL");
  ClickFeedback(engine());
}

void BusColorTab::BuyColor() {
  MainDataManager* store = MainDataManager::instance;
  PurchasePromptView* prompt = PurchasePromptView::instance;
  if (!store) return;
  // The item is built from the bus and colour indices as they are at confirmation, not as they
  // were when the question opened.
  const PurchaseResult r = Purchase(*store, ColorItem(store->mainDataModel, busIndex, colorIndex));
  // A shortage only shows the missing amount; the swatches and buttons stay as they were.
  if (r.outcome == PurchaseOutcome::NotEnoughCoins) {
    if (prompt)
      prompt->OpenPrompt(PurchaseLogo::NotEnoughCoins,
                         fmt::format("You need {} more coins to unlock this color", r.shortfall), nullptr);
  } else {
    if (prompt) prompt->OpenPrompt(PurchaseLogo::SuccessLogo, "Congrats!! You have unlocked new Color",
                                   [prompt] { prompt->ClosePrompt(); });
    MarkBought(colorsUI, colorIndex, &ColorUIButton::colorIndex);
    Show(applyColor, true);
    Show(buyColor, false);
  }
  ClickFeedback(engine());
}

}  // namespace game
