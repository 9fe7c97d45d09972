// The route screen of a ride: shows the route figures and starts the ride
// when the player accepts it.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Channel.h"

namespace game {

class RouteSelectionView : public engine::Component {
 public:
  // On acceptance, first: the route's time limit in seconds.
  static inline Channel<void(int)> UpdateTime;
  // On acceptance, second.
  static inline Channel<void()> RouteAccepted;
};

}  // namespace game
