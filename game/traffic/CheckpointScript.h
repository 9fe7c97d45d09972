// A checkpoint of the traffic cars' own network: a car driving to it is
// given one of its successors at random, and its speed limit when set.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class CheckpointScript : public engine::Component {
 public:
  int speedLimit = -1;  // km/h given to the car; -1 leaves its limit
  std::vector<engine::Transform*> nextCheckpoints;  // the successors

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
