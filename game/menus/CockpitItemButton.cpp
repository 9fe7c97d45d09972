/*
 * Keeps one highlight among buttons sharing a parent: the loop clears this button's too, so its
 * own is lit last.
 */
#include "game/menus/CockpitItemButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/menus/ShopControls.h"

namespace game {

void CockpitItemButton::MarkSelected() {
  if (engine::Transform* parent = transform().parent())
    for (engine::Transform* sibling : parent->children())
      if (auto* b = sibling->object().GetComponent<CockpitItemButton>()) Show(b->isSelected, false);
  Show(isSelected, true);
}

}  // namespace game
