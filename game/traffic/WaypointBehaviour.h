// A road marker: a trigger volume on the waypoint layer pointing at the next
// marker along its lane. The tow service faces the bus along it; traffic
// follows the chain.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class WaypointBehaviour : public engine::Component {
 public:
  float m_MaxDistance = 100;  // m from the bus at which a car reaching this marker is recycled
  bool isAvailableToSpawn = true;
  engine::Transform* nextWaypoint = nullptr;
  engine::Transform* playerBus = nullptr;
};

}  // namespace game
