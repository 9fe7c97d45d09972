// Holding and releasing the cars inside a stop zone.
#include "game/traffic/StopScript.h"

#include "engine/physics/Collider.h"
#include "game/traffic/CarAIController.h"

namespace game {

void StopScript::OnTriggerStay(engine::Collider& other) {
  CarAIController* car = CarAIController::Of(other);
  if (!car) return;
  // Built up anew after each physics step's reset; IntersectionScript keeps an open zone open
  // while this is above zero.
  ++priority;
  // Repeated on every stay call, so a change of the zone reaches cars already inside it.
  if (stop) {
    car->SetSpeed(0);
    car->CheckPointSearch = false;
  } else {
    car->SetSpeed(car->speedLimit);
    car->CheckPointSearch = true;
  }
}

// A car that leaves is released whether the zone is open or closed, since its stay calls end here.
void StopScript::OnTriggerExit(engine::Collider& other) {
  CarAIController* car = CarAIController::Of(other);
  if (!car) return;
  car->SetSpeed(car->speedLimit);
  car->CheckPointSearch = true;
}

bool StopScript::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "stop") out = stop;
  else if (name == "priority") out = static_cast<double>(priority);
  else return false;
  return true;
}

}  // namespace game
