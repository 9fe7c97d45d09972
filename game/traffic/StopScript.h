// A stop zone of the traffic cars' own junctions: while closed it holds the
// cars inside (they brake and stop steering); open, it lets them drive on.
// The junction scheme opens and closes it and reads how many cars were inside.
#pragma once

#include "engine/core/Component.h"

namespace game {

class StopScript : public engine::Component {
 public:
  bool stop = true;  // the zone is closed
  int priority = 0;  // checkpoint cars inside during the last physics step

  void OnPhysicsStep() override { priority = 0; }
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;
};

}  // namespace game
