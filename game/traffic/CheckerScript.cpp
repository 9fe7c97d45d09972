/*
 * Sets the stop flag on its listed zones as traffic cars enter and leave the volume.
 */
#include "game/traffic/CheckerScript.h"

#include "engine/physics/Collider.h"
#include "game/traffic/CarAIController.h"
#include "game/traffic/StopScript.h"

namespace game {

void CheckerScript::OnTriggerEnter(engine::Collider& other) {
  // Colliders that belong to no traffic car leave the zones unchanged.
  if (!CarAIController::Of(other)) return;
  for (StopScript* zone : stopScripts) zone->stop = true;
}

void CheckerScript::OnTriggerExit(engine::Collider& other) {
  if (!CarAIController::Of(other)) return;
  for (StopScript* zone : stopScripts) zone->stop = false;
}

}  // namespace game
