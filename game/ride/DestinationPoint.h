// The destination stop's countdown while the bus stands in the parking zone.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Channel.h"

namespace game {

class DestinationPoint : public engine::Component {
 public:
  // On the countdown's steps: seconds still to wait, and whether the label shows.
  static inline Channel<void(int, bool)> UITimeUpdate;
};

}  // namespace game
