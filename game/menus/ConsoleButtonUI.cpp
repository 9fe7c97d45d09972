#include "game/menus/ConsoleButtonUI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/menus/ShopControls.h"

namespace game {

void ConsoleButtonUI::OnCreate() {
  if (auto* b = GetComponent<engine::Button>()) b->onClick.AddListener([this] { OnButtonClick(); });
}

void ConsoleButtonUI::OnButtonClick() {
  MarkSelected();
  if (GetSelectedIndex.HasListeners()) GetSelectedIndex.Raise(index);
  ClickFeedback(engine());
}

void ConsoleButtonUI::MarkSelected() {
  if (engine::Transform* parent = transform().parent())
    for (engine::Transform* sibling : parent->children())
      if (auto* b = sibling->object().GetComponent<ConsoleButtonUI>()) Show(b->isSelected, false);
  Show(isSelected, true);
}

}  // namespace game
