// One wheel rim of the rim shop: its picture, lock badge and highlight; a click reports the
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

class WheelRimButton : public engine::Component {
 public:
  static inline Channel<void(const engine::Texture*, int)> RimSelected;  // (picture, rimIndex)
  static inline Channel<void(int, bool)> LockedRim;                  // (rimIndex, isPurchased)

  engine::SceneObject* isSelected = nullptr;
  engine::SceneObject* isLocked = nullptr;
  engine::SceneObject* isApplied = nullptr;  // the rim the bus wears
  int rimIndex = 0;
  const engine::Texture* rimTexture = nullptr;
  engine::Button* GetButton = nullptr;
  bool isPurchased = false;

  void OnClick();
  void OnCreate() override;
};

}  // namespace game
