// One sticker of the sticker shop: its picture, lock badge and highlight; a click reports the
// picture, then whether it is bought.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Channel.h"

namespace engine {
class Button;
class SceneObject;
struct Texture;
}  // namespace engine

namespace game {

class StickersUIButton : public engine::Component {
 public:
  static inline Channel<void(const engine::Texture*, int)> StickerSelected;  // (picture, stickerIndex)
  static inline Channel<void(int, bool)> LockedSticker;                  // (stickerIndex, isPurchased)

  engine::SceneObject* isSelected = nullptr;
  engine::SceneObject* isLocked = nullptr;
  engine::SceneObject* isApplied = nullptr;  // the sticker the bus wears
  int stickerIndex = 0;
  const engine::Texture* stickerTexture = nullptr;
  engine::Button* GetButton = nullptr;
  bool isPurchased = false;

  void OnClick();
  void OnCreate() override;
};

}  // namespace game
