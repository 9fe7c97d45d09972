// The forward sensing volume of a navigation-mesh vehicle (a trigger under
// its body): the bus and traffic vehicles inside stop the vehicle until the
// last of them has left; meeting another vehicle's sensing volume nudges the
// vehicle aside and lets it move on.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class AIWaypointNavigator;

class AICarColllisionDectector : public engine::Component {
 public:
  static constexpr const char* kSensorTag = "AICollisionDetector";

  float deviationAngle = 30;            // degrees of yaw added when two sensing volumes meet
  AIWaypointNavigator* m_carAI = nullptr;  // the vehicle's navigator
  std::set<std::string> validTags{"Player_BUS", "AIVehicle"};  // what counts as an obstacle

  // True while an obstacle is inside the volume.
  bool HoldsObstacle() const { return !inside_.empty(); }

  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  bool Counts(const engine::Collider& other) const;
  void Turn();

  // Obstacles inside now: exits are reported for every collider that leaves, even one whose
  // object is destroyed, so the list never holds a freed collider while this is enabled.
  std::vector<const engine::Collider*> inside_;
};

}  // namespace game
