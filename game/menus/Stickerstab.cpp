/*
 * Keeps a row of sticker buttons in step with the saved record of the garage's bus. The row is
 * rebuilt when the tab is entered and when the bus changes, with pictures from the catalog and
 * ownership from the save. A click arrives as two events: ChangeSticker paints the model, then
 * LockedSticker stores the index and picks the buttons to show. Applying and buying work on that
 * stored index and busIndex. A position in the row equals the sticker's index in the record, which
 * the highlight code depends on.
 */
#include "game/menus/Stickerstab.h"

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
#include "game/menus/StickersUIButton.h"
#include "game/menus/TabsManager.h"

namespace game {

// The subscriptions follow the component being enabled, not the tab being open, so a bus change
// also rebuilds the row while another tab is showing.
void Stickerstab::OnEnable() {
  TabsManager::BusChanged.Add(this, [this](int i) { BusIndex(i); });
  StickersUIButton::StickerSelected.Add(this, [this](const engine::Texture* t, int i) { ChangeSticker(t, i); });
  StickersUIButton::LockedSticker.Add(this, [this](int i, bool bought) { LockedSticker(i, bought); });
}

void Stickerstab::OnDisable() {
  TabsManager::BusChanged.Remove(this);
  StickersUIButton::StickerSelected.Remove(this);
  StickersUIButton::LockedSticker.Remove(this);
}

void Stickerstab::EnterState() {
  Show(stickersPanel, true);
  if (buttonBG) buttonBG->sprite = selectedUI;
  // Takes the manager's current index, which covers a change made while this component was not
  // subscribed.
  if (tabsManager) busIndex = tabsManager->busIndex;
  GenerateStickers(busIndex);
}

void Stickerstab::ExitState() {
  Show(stickersPanel, false);
  if (buttonBG) buttonBG->sprite = unSelectedUI;
}

void Stickerstab::ChangeTab() {
  if (tabsManager) tabsManager->ChangeTab(this);
}

void Stickerstab::BusIndex(int index) {
  busIndex = index;
  const BusCustomizationData* bus = SavedBus(index);
  // A bus without a saved record counts as locked; the null test must come first because the
  // second half reads the record.
  isBusLocked = !bus || !bus->isPurchased;
  GenerateStickers(index);
}

// Rebuilds the row for one bus. The same index addresses both the saved record and the sorted
// templates, so the two must share one order. The old row is cleared before the checks, so a bad
// index leaves an empty row rather than the previous bus's stickers.
void Stickerstab::GenerateStickers(int index) {
  ClearAll();
  const BusCustomizationData* bus = SavedBus(index);
  const std::vector<const engine::Template*> templates = SortedBusTemplates(engine());
  if (!bus || index < 0 || static_cast<size_t>(index) >= templates.size()) return;
  isBusLocked = !bus->isPurchased;
  if (isBusLocked) {
    Show(applyBtn, false);
    Show(buyButton, false);
  }
  // Checked after the lock handling, so a locked bus hides its buttons even when no row can be
  // built.
  if (!uiPrefab || !stickerParent) return;
  const BusDataContainer* catalog = templates[static_cast<size_t>(index)]->Catalog<BusDataContainer>();
  for (size_t i = 0; i < bus->stickers.size(); ++i) {
    engine::SceneObject& o = AddRowItem(engine(), *uiPrefab, &stickerParent->object(), i);
    if (auto* b = o.GetComponent<StickersUIButton>()) {
      b->stickerIndex = static_cast<int>(i);
      b->isPurchased = bus->stickers[i].isPurchased;
      Show(b->isLocked, !b->isPurchased);
      Show(b->isApplied, b->stickerIndex == bus->selectedSticker);
      // The save and the catalog may differ in length: with 6 saved stickers and 4 catalog ones,
      // buttons 4 and 5 get no picture.
      b->stickerTexture = catalog && i < catalog->stickers.size() ? &catalog->stickers[i].sprite : nullptr;
      if (auto* face = o.GetComponentInChildren<engine::RawImage>()) face->texture = b->stickerTexture;
      const bool saved = b->stickerIndex == bus->selectedSticker;
      Show(b->isSelected, saved);
      // The worn sticker becomes the current selection, so a rebuild does not leave the index of a
      // sticker clicked on another bus. If no sticker matches, the earlier index stays.
      if (saved) {
        stickerIndex = b->stickerIndex;
        Show(applyBtn, false);
        Show(doneBtn, false);
      }
    }
    stickerUIList.push_back(&o);
  }
  // Runs once after the loop, when all the items are under the parent.
  ArrangeItems(&stickerParent->object());
}

void Stickerstab::ClearAll() { ClearRow(engine(), stickerUIList); }

// A preview only: the texture goes onto the model's material and nothing is written to the save. A
// null texture is assigned as it is.
void Stickerstab::ChangeSticker(const engine::Texture* texture, int index) {
  if (tabsManager && tabsManager->playerBus)
    if (auto* model = tabsManager->playerBus->GetComponent<BusController>(); model && model->stickerMaterial)
      model->stickerMaterial->mainTexture = texture;
  SelectIndex(index);
  ClickFeedback(engine());
}

void Stickerstab::LockedSticker(int index, bool isPurchased) {
  SelectIndex(index);
  // Stored before the lock check, so the index follows the click even on a bus that cannot be
  // dressed.
  stickerIndex = index;
  if (isBusLocked) {
    Show(applyBtn, false);
    Show(buyButton, false);
    return;
  }
  const BusCustomizationData* bus = SavedBus(busIndex);
  // An index outside the record is not read; -1 is passed below in place of a price.
  const bool known = bus && index >= 0 && static_cast<size_t>(index) < bus->stickers.size();
  ShowBuyOrApply(applyBtn, buyButton, priceText, isPurchased, known ? bus->stickers[static_cast<size_t>(index)].price : -1);
  // Must follow ShowBuyOrApply, since it overrides the apply button: the sticker already worn
  // offers done instead.
  if (bus && index == bus->selectedSticker) {
    Show(applyBtn, false);
    Show(doneBtn, true);
  } else {
    Show(doneBtn, false);
  }
}

// The badge moves only if ChooseSticker accepts the choice; the click feedback and the button
// change happen in either case.
void Stickerstab::ApplySticker() {
  if (MainDataManager* store = MainDataManager::instance; store && ChooseSticker(*store, busIndex, stickerIndex))
    MarkApplied(stickerUIList, stickerIndex, &StickersUIButton::stickerIndex);
  ClickFeedback(engine());
  Show(applyBtn, false);
  Show(doneBtn, true);
}

void Stickerstab::OpenBuyPrompt() {
  const BusCustomizationData* bus = SavedBus(busIndex);
  // The index is checked before the price is read, and without a prompt no purchase starts. The
  // callback buys whatever sticker is selected when it runs.
  if (bus && stickerIndex >= 0 && static_cast<size_t>(stickerIndex) < bus->stickers.size() &&
      PurchasePromptView::instance)
    PurchasePromptView::instance->OpenPrompt(
        PurchaseLogo::AssuranceLogo,
        fmt::format("Would you like to buy this Sticker for {} Coins??", bus->stickers[static_cast<size_t>(stickerIndex)].price),
        [this] { BuySticker(); });
}

void Stickerstab::BuySticker() {
  MainDataManager* store = MainDataManager::instance;
  PurchasePromptView* prompt = PurchasePromptView::instance;
  if (!store) return;
  const PurchaseResult r = Purchase(*store, StickerItem(store->mainDataModel, busIndex, stickerIndex));
  // Reports the missing coins and returns before the row and buttons change, so the sticker stays
  // locked on screen.
  if (r.outcome == PurchaseOutcome::NotEnoughCoins) {
    if (prompt)
      prompt->OpenPrompt(PurchaseLogo::NotEnoughCoins,
                         fmt::format("You need {} more coins to unlock this sticker,", r.shortfall), nullptr);
    return;
  }
  if (prompt) prompt->OpenPrompt(PurchaseLogo::SuccessLogo, "Congrats!! You have purchased the stricker Successfully",
                                 [prompt] { prompt->ClosePrompt(); });
  // Updates the existing button instead of rebuilding the row, which would set the selection back
  // to the worn sticker. Apply then replaces buy.
  MarkBought(stickerUIList, stickerIndex, &StickersUIButton::stickerIndex);
  Show(applyBtn, true);
  Show(buyButton, false);
}

// Compares positions rather than each button's own index, so an index outside the row, such as -1,
// clears every highlight.
void Stickerstab::SelectIndex(int index) {
  for (size_t i = 0; i < stickerUIList.size(); ++i)
    if (auto* b = stickerUIList[i]->GetComponent<StickersUIButton>()) Show(b->isSelected, static_cast<int>(i) == index);
}

}  // namespace game
