#include "game/menus/SteeringButtonUI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/menus/ShopControls.h"

namespace game {

void SteeringButtonUI::OnCreate() {
  if (auto* b = GetComponent<engine::Button>()) b->onClick.AddListener([this] { OnButtonClick(); });
}

void SteeringButtonUI::OnButtonClick() {
  if (GetSelectedIndex.HasListeners()) GetSelectedIndex.Raise(index);
  MarkSelected();
}

void SteeringButtonUI::MarkSelected() {
  if (engine::Transform* parent = transform().parent())
    for (engine::Transform* sibling : parent->children())
      if (auto* b = sibling->object().GetComponent<SteeringButtonUI>()) Show(b->isSelected, false);
  Show(isSelected, true);
}

}  // namespace game
