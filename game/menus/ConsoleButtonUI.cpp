/*
 * Hooks its Button's click at creation; the highlight moves before the index is raised, so
 * listeners run after the mark has changed.
 */
#include "game/menus/ConsoleButtonUI.h"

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

}  // namespace game
