// The parking zone of the destination stop: it tells when the bus has stood
// inside it long enough.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Channel.h"

namespace game {

class TriggerEnter : public engine::Component {
 public:
  // Raised once the bus has stood parked for 3 s.
  static inline Channel<void()> ParkedSuccessfully;
};

}  // namespace game
