/*
 * Starts a refill when a collider with the bus tag enters, and on leaving clears the flag that the
 * tank's own routine checks each frame. Colliders with another tag are logged and then ignored.
 */
#include "game/driving/FuelStation.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/services/Log.h"
#include "game/driving/FuelManager.h"

namespace game {

void FuelStation::OnTriggerEnter(engine::Collider& other) {
  engine().log().Info("Fuel entered");
  if (other.object().tag() != m_BusTag) return;
  if (auto* tank = other.GetComponent<FuelManager>()) tank->Refuel();
}

void FuelStation::OnTriggerExit(engine::Collider& other) {
  engine().log().Info("Fuel exited");
  if (other.object().tag() != m_BusTag) return;
  if (auto* tank = other.GetComponent<FuelManager>()) tank->isRefueling = false;
}

}  // namespace game
