/*
 * Entering and leaving are mirror images: each swaps the button's picture and shows or hides the
 * whole panel list. A click only raises TabSwitch and does not open the tab itself.
 */
#include "game/menus/TabSetup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menus/ShopControls.h"

namespace game {

// The image is taken from the tab's own object; if there is none, the panels still switch and only
// the picture swap is skipped.
void TabSetup::OnCreate() {
  buttonBG = GetComponent<engine::Image>();
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnClick(); });
}

void TabSetup::EnterState() {
  if (buttonBG) buttonBG->sprite = selectedUI;
  PanelStatus(true);
}

void TabSetup::ExitState() {
  if (buttonBG) buttonBG->sprite = UnSelectedUI;
  PanelStatus(false);
}

void TabSetup::OnClick() {
  if (TabSwitch.HasListeners()) TabSwitch.Raise(this);
}

void TabSetup::PanelStatus(bool status) {
  for (engine::SceneObject* panel : m_UIPanels) Show(panel, status);
}

}  // namespace game
