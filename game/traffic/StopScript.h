// A stop zone of the checkpoint cars' own junctions: while closed it holds the
// cars inside back. The junction scheme opens and closes it and reads how many
// cars were inside; holding and releasing the cars is filled by the traffic work.
#pragma once

#include "engine/core/Component.h"

namespace game {

class StopScript : public engine::Component {
 public:
  bool stop = true;  // the zone is closed
  int priority = 0;  // checkpoint cars inside during the last physics step
};

}  // namespace game
