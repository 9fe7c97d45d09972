// A signal approach: the stop-line volume of one junction arm. It judges the
// bus as it leaves the volume and tells the hub whether a fine is due.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Channel.h"

namespace game {

class EntrySignal : public engine::Component {
 public:
  // Raised when a bus collider leaves the approach: true when the light was red.
  static inline Channel<void(bool)> GetTrafficSignal;
};

}  // namespace game
