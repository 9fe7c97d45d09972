/*
 * Hooks the object's Button at creation, so that a click raises the two static channels, skipping
 * one without listeners, and ends with the click feedback.
 */
#include "game/menus/ColorUIButton.h"

#include "engine/ui/Button.h"
#include "game/menus/ShopControls.h"

namespace game {

void ColorUIButton::OnCreate() {
  GetButton = GetComponent<engine::Button>();
  if (GetButton) GetButton->onClick.AddListener([this] { OnClick(); });
}

void ColorUIButton::OnClick() {
  if (ColorSelected.HasListeners()) ColorSelected.Raise(GetColor, colorIndex);
  if (ColorLocked.HasListeners()) ColorLocked.Raise(colorIndex, isPurchased);
  ClickFeedback(engine());
}

}  // namespace game
