// A checkpoint-driven traffic car, as far as the signals need it: the light it
// must obey and the checkpoint it heads for. Its driving (steering, speed,
// rays, flip check) is filled by the traffic work.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Enums.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class CarAIController : public engine::Component {
 public:
  engine::Transform* nextCheckpoint = nullptr;  // the checkpoint the car drives to
  SignalStatus currentSignal = SignalStatus::GreenLight;  // the last light received

  // Stores the light the car must obey (yellow is driven through like green).
  void OnSignal(SignalStatus signal) { currentSignal = signal; }

  // The car a collider belongs to: on the collider's own object, else on its
  // body's object (a car's shell may sit on a child); null for anything else.
  static CarAIController* Of(const engine::Collider& collider);

  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;
};

}  // namespace game
