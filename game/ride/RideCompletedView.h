// The ride result screen: fetches the ride's statistics and pays the net.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Channel.h"
#include "game/core/RideStats.h"

namespace game {

class RideCompletedView : public engine::Component {
 public:
  // Asked when the result screen opens; the hub answers with the ride's statistics.
  static inline Channel<RideStats()> GetActStats;
};

}  // namespace game
