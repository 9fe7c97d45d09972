// The route generator of a ride: picks the source and destination stops and
// hands the route's figures to the route screen.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Channel.h"
#include "game/core/RouteData.h"

namespace engine {
class Transform;
}

namespace game {

class RouteGenerator : public engine::Component {
 public:
  // Once per ride, when the route is chosen: the destination stop.
  static inline Channel<void(engine::Transform&)> FixDestination;
  // Once per ride, last step of the route choice: the figures for the route screen.
  static inline Channel<void(const RouteData&)> UpdateUI;
};

}  // namespace game
