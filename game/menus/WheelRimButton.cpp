/*
 * A click raises RimSelected before LockedRim, so a listener to both, such as the rim tab,
 * previews the picture before it handles ownership.
 */
#include "game/menus/WheelRimButton.h"

#include "engine/ui/Button.h"
#include "game/menus/ShopControls.h"

namespace game {

void WheelRimButton::OnCreate() {
  GetButton = GetComponent<engine::Button>();
  if (GetButton) GetButton->onClick.AddListener([this] { OnClick(); });
}

void WheelRimButton::OnClick() {
  if (RimSelected.HasListeners()) RimSelected.Raise(rimTexture, rimIndex);
  if (LockedRim.HasListeners()) LockedRim.Raise(rimIndex, isPurchased);
  ClickFeedback(engine());
}

}  // namespace game
