// The car lookup from a collider and the inspector properties of a traffic car.
#include "game/traffic/CarAIController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace game {

CarAIController* CarAIController::Of(const engine::Collider& collider) {
  if (auto* car = collider.GetComponent<CarAIController>()) return car;
  if (const engine::RigidBody* body = collider.attachedRigidbody()) return body->GetComponent<CarAIController>();
  return nullptr;
}

bool CarAIController::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name != "currentSignal") return false;
  out = static_cast<double>(static_cast<int>(currentSignal));
  return true;
}

}  // namespace game
