// A junction's volume that sends every traffic car entering it towards one of
// its exits, chosen at random.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace game {

class RoadIntersectionManager : public engine::Component {
 public:
  std::vector<engine::Transform*> exitWaypoints;  // checkpoints a car may leave by; at least one

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
