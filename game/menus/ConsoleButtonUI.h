// A button of one instrument cluster of the cluster shop: highlight, lock badge, index and
// whether it is bought. A click moves the highlight, raises its index, then sounds.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Channel.h"

namespace engine {
class SceneObject;
}

namespace game {

class ConsoleButtonUI : public engine::Component {
 public:
  static inline Channel<void(int)> GetSelectedIndex;

  engine::SceneObject* isSelected = nullptr;
  engine::SceneObject* isLocked = nullptr;
  engine::SceneObject* isApplied = nullptr;  // the one in use
  int index = 0;
  bool isPurchased = false;

  void OnButtonClick();
  void OnCreate() override;

 private:
  void MarkSelected();
};

}  // namespace game
