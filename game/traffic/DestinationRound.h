// A round of destinations for an AIWaypointNavigator, as a scene wires one
// up: once its agent is within reach of the destination it drives to, the
// navigator is given the next one, the last leading back to the first.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class AIWaypointNavigator;

class DestinationRound : public engine::Component {
 public:
  AIWaypointNavigator* navigator = nullptr;
  std::vector<engine::Transform*> destinations;
  int next = 0;       // the destination given now
  float reach = 4;    // m of path left at which the next one is given (before the agent slows)

  void OnFirstFrame() override;
  void OnFrame() override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  void Give();
};

}  // namespace game
