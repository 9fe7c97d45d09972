// Guides the bus along its route: the route line, the remaining distance and
// the share of the route covered.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Channel.h"

namespace game {

class NavigationManager : public engine::Component {
 public:
  // The remaining route distance figure, every frame with a valid path.
  static inline Channel<void(int)> GetDistanceupdate;
  // The route covered, in percent, every frame with a valid path.
  static inline Channel<void(int)> DistanceCovered;
};

}  // namespace game
