// The ride scene's street map, for drivers that plan their own way (the
// autopilot): a scene carries one, filled in by its builder.
#pragma once

#include "engine/core/Component.h"
#include "game/autopilot/RoadGraph.h"

namespace game {

class RoadNetwork : public engine::Component {
 public:
  RoadGraph graph;
};

}  // namespace game
