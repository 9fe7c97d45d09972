/*
 * Hooks the click handler onto the Button of the same object at creation; without a Button there,
 * nothing raises the index.
 */
#include "game/menus/SteeringButtonUI.h"

#include "engine/ui/Button.h"

namespace game {

void SteeringButtonUI::OnCreate() {
  if (auto* b = GetComponent<engine::Button>()) b->onClick.AddListener([this] { OnButtonClick(); });
}

void SteeringButtonUI::OnButtonClick() {
  if (GetSelectedIndex.HasListeners()) GetSelectedIndex.Raise(index);
  MarkSelected();
}

}  // namespace game
