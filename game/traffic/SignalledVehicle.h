// A vehicle that the signal approaches tell their light, besides the
// checkpoint cars: the navigation-mesh vehicles. An approach finds it on the
// object (or body) of the collider that entered its volume.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Enums.h"

namespace engine {
class Collider;
}

namespace game {

class SignalledVehicle : public engine::Component {
 public:
  // The light of the approach the vehicle is in; green once it has left it.
  virtual void OnSignal(SignalStatus signal) = 0;

  // The vehicle a collider belongs to, or null.
  static SignalledVehicle* Of(const engine::Collider& collider);
};

}  // namespace game
