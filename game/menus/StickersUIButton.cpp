/*
 * A click raises two channels in a fixed order, the picture first and the bought state second, so
 * a listener to both can preview before it sets its buttons. The feedback comes last.
 */
#include "game/menus/StickersUIButton.h"

#include "engine/ui/Button.h"
#include "game/menus/ShopControls.h"

namespace game {

void StickersUIButton::OnCreate() {
  GetButton = GetComponent<engine::Button>();
  if (GetButton) GetButton->onClick.AddListener([this] { OnClick(); });
}

void StickersUIButton::OnClick() {
  if (StickerSelected.HasListeners()) StickerSelected.Raise(stickerTexture, stickerIndex);
  if (LockedSticker.HasListeners()) LockedSticker.Raise(stickerIndex, isPurchased);
  ClickFeedback(engine());
}

}  // namespace game
