/*
 * Finds the vehicle behind a collider, asking the collider's own object first and then its
 * attached body, which covers colliders on child objects.
 */
#include "game/traffic/SignalledVehicle.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace game {

SignalledVehicle* SignalledVehicle::Of(const engine::Collider& collider) {
  if (auto* v = collider.GetComponent<SignalledVehicle>()) return v;
  if (const engine::RigidBody* body = collider.attachedRigidbody()) return body->GetComponent<SignalledVehicle>();
  return nullptr;
}

}  // namespace game
