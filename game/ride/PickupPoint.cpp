// A pickup stop's trigger that only logs.
#include "game/ride/PickupPoint.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"

namespace game {

void PickupPoint::OnTriggerEnter(engine::Collider&) { engine().log().Info("Drovan PlayerEntered"); }

}  // namespace game
