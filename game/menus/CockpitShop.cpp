/*
 * Switches the shop controls, builds the item row and shows how a purchase ended, keeping no state
 * of its own: each step works on the pointers it is handed and skips controls that are null.
 * Building gives every button an index equal to its place in the returned row, and the purchase
 * step relies on that match to find the button to unlock. Coins are not touched here; the result
 * passed in already carries the outcome and any shortfall.
 */
#include "game/menus/CockpitShop.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/MainDataManager.h"
#include "game/data/Store.h"
#include "game/menus/CockpitItemButton.h"
#include "game/menus/ItemRow.h"
#include "game/menus/PurchasePromptView.h"
#include "game/menus/ShopControls.h"
#include "game/menus/TabsManager.h"

namespace game {

void OpenCockpitShop(const CockpitShopParts& p, const std::function<void(bool)>& setUI) {
  Show(p.panel, true);
  Show(p.cameraRotation, false);
  if (p.buttonBG) p.buttonBG->sprite = p.selected;
  setUI(false);
  Show(p.lockImg, false);
  Show(p.busBuyBtn, false);
}

void CloseCockpitShop(const CockpitShopParts& p, const std::function<void(bool)>& setUI) {
  Show(p.panel, false);
  Show(p.cameraRotation, true);
  if (p.buttonBG) p.buttonBG->sprite = p.unselected;
  setUI(true);
  // Opening hides the badge and buy button whatever the bus, so they have to come back here; a bus
  // with no saved record leaves both hidden.
  if (p.tabsManager)
    if (const BusCustomizationData* bus = SavedBus(p.tabsManager->busIndex); bus && !bus->isPurchased) {
      Show(p.lockImg, true);
      Show(p.busBuyBtn, true);
    }
}

std::vector<engine::SceneObject*> BuildCockpitRow(engine::Engine& engine, const engine::Template& item,
                                                  engine::SceneObject* parent, const std::vector<bool>& bought,
                                                  int applied, const std::function<const engine::Texture*(int)>& picture) {
  std::vector<engine::SceneObject*> row;
  // The saved flags set the number of buttons, not the catalog: with five flags and four catalog
  // pictures, the fifth button gets a null sprite.
  for (size_t i = 0; i < bought.size(); ++i) {
    engine::SceneObject& o = AddRowItem(engine, item, parent, i);
    if (auto* b = o.GetComponent<CockpitItemButton>()) {
      b->index = static_cast<int>(i);
      b->isPurchased = bought[i];
      Show(b->isLocked, !b->isPurchased);
      Show(b->isSelected, b->index == applied);
      Show(b->isApplied, b->index == applied);
    }
    if (engine::SceneObject* f = o.Find("face"))
      if (auto* face = f->GetComponent<engine::Image>()) face->sprite = picture(static_cast<int>(i));
    row.push_back(&o);
  }
  ArrangeItems(parent);
  return row;
}

void ShowCockpitItem(const CockpitShopParts& p, int price, bool bought, bool applied) {
  if (p.price) p.price->text = std::to_string(price);
  Show(p.apply, bought);
  Show(p.buy, !bought);
  Show(p.done, false);
  // In use outweighs bought: with both true, apply is switched on above and off again here,
  // leaving done alone.
  if (applied) {
    Show(p.apply, false);
    Show(p.buy, false);
    Show(p.done, true);
  }
}

void FinishCockpitPurchase(const CockpitShopParts& p, const PurchaseResult& r, const std::string& item,
                           const std::vector<engine::SceneObject*>& row, int index) {
  PurchasePromptView* prompt = PurchasePromptView::instance;
  if (r.outcome == PurchaseOutcome::NotEnoughCoins) {
    if (prompt)
      prompt->OpenPrompt(PurchaseLogo::NotEnoughCoins,
                         fmt::format("YOU NEED {} MORE COINS TO BUY THIS {}", r.shortfall, item), nullptr);
    // Leaves before any button or lock changes, so the item stays on sale.
    return;
  }
  Show(p.buy, false);
  Show(p.apply, true);
  Show(p.done, false);
  if (prompt)
    prompt->OpenPrompt(PurchaseLogo::SuccessLogo, fmt::format("YOU HAVE PURCHASED THIS {} SUCCESSFULLY", item),
                       [prompt] { prompt->ClosePrompt(); });
  // Only the bought button is passed on: for index 2 that is row[2], whose own index is also 2, so
  // it matches. An index outside the row unlocks nothing.
  if (index >= 0 && static_cast<size_t>(index) < row.size())
    MarkBought({row[static_cast<size_t>(index)]}, index, &CockpitItemButton::index);
}

const engine::Texture* CockpitWheelPicture(int i) {
  const MainDataManager* store = MainDataManager::instance;
  if (!store || !store->steeringConsoleData || i < 0) return nullptr;
  const auto& wheels = store->steeringConsoleData->GetSteeringData;
  // The pointer leads into the catalog's own entry, not a copy, so it is good only while that
  // entry stays in place.
  return static_cast<size_t>(i) < wheels.size() ? &wheels[static_cast<size_t>(i)].steeringimg : nullptr;
}

const engine::Texture* CockpitClusterPicture(int i) {
  const MainDataManager* store = MainDataManager::instance;
  if (!store || !store->steeringConsoleData || i < 0) return nullptr;
  const auto& clusters = store->steeringConsoleData->GetInstrumentalClusters;
  return static_cast<size_t>(i) < clusters.size() ? &clusters[static_cast<size_t>(i)].consoleImg : nullptr;
}

}  // namespace game
