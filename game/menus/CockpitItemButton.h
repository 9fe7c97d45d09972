// What a button of the cockpit shops (steering wheels, clusters) holds: its highlight, lock
// badge and in-use mark, its index and whether it is bought.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

class CockpitItemButton : public engine::Component {
 public:
  engine::SceneObject* isSelected = nullptr;
  engine::SceneObject* isLocked = nullptr;
  engine::SceneObject* isApplied = nullptr;  // the one in use
  int index = 0;
  bool isPurchased = false;

 protected:
  // Clears the highlight of every button beside it in its row and highlights this one.
  void MarkSelected();
};

}  // namespace game
