// A garage shop's row of item buttons (paint, rims, stickers, wheels, clusters): making and
// clearing the buttons, and the marks every shop moves along it. The buttons name their index
// as their shop does (colorIndex, rimIndex, ...), so the marks take that field.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/menus/ShopControls.h"

namespace engine {
class Engine;
class Label;
class Template;
}  // namespace engine

namespace game {

// A button made from the shop's template under the row, active, named "<template>i" for scripts.
engine::SceneObject& AddRowItem(engine::Engine& engine, const engine::Template& item, engine::SceneObject* row,
                                std::size_t i);
// Destroys the row's buttons and forgets them.
void ClearRow(engine::Engine& engine, std::vector<engine::SceneObject*>& row);
// The paint, rim and sticker shops' buttons for an item: apply when bought, else buy with
// its price (written only when the price is known, price >= 0).
void ShowBuyOrApply(engine::SceneObject* apply, engine::SceneObject* buy, engine::Label* priceText, bool bought,
                    int price);

// The in-use mark on the item of that index only.
template <class ItemButton>
void MarkApplied(const std::vector<engine::SceneObject*>& row, int index, int ItemButton::*indexField) {
  for (engine::SceneObject* o : row)
    if (auto* b = o->GetComponent<ItemButton>()) Show(b->isApplied, b->*indexField == index);
}

// The item of that index bought: its lock badge goes.
template <class ItemButton>
void MarkBought(const std::vector<engine::SceneObject*>& row, int index, int ItemButton::*indexField) {
  for (engine::SceneObject* o : row)
    if (auto* b = o->GetComponent<ItemButton>(); b && b->*indexField == index) {
      Show(b->isLocked, false);
      b->isPurchased = true;
    }
}

}  // namespace game
