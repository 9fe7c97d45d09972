// A button of one steering wheel of the steering shop: highlight, lock badge, index and
// whether it is bought. A click raises its index, then moves the highlight.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Channel.h"

namespace engine {
class SceneObject;
}

namespace game {

class SteeringButtonUI : public engine::Component {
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
