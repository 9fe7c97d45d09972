/*
 * Makes, clears and switches a shop's item buttons; AddRowItem keeps no record of what it makes,
 * so the caller has to put each returned button in the list that ClearRow later destroys and
 * empties.
 */
#include "game/menus/ItemRow.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"

namespace game {

engine::SceneObject& AddRowItem(engine::Engine& engine, const engine::Template& item, engine::SceneObject* row,
                                std::size_t i) {
  engine::SceneObject& o = engine.Instantiate(item, row);
  o.SetName(item.name() + std::to_string(i));
  o.transform().localScale = glm::vec3(1.0f);
  o.SetActive(true);
  return o;
}

void ClearRow(engine::Engine& engine, std::vector<engine::SceneObject*>& row) {
  for (engine::SceneObject* o : row) engine.Destroy(*o);
  row.clear();
}

void ShowBuyOrApply(engine::SceneObject* apply, engine::SceneObject* buy, engine::Label* priceText, bool bought,
                    int price) {
  Show(apply, bought);
  Show(buy, !bought);
  // When the write is skipped, the label keeps its earlier text.
  if (!bought && priceText && price >= 0) priceText->text = std::to_string(price);
}

}  // namespace game
