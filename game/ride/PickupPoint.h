// A pickup stop's trigger: it only notes in the log that something entered.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class PickupPoint : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
