// The exit choice for traffic cars entering a junction.
#include "game/traffic/RoadIntersectionManager.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/ride/EntrySignal.h"
#include "game/traffic/CarAIController.h"
#include "game/traffic/TrafficRandom.h"

namespace game {

void RoadIntersectionManager::OnTriggerEnter(engine::Collider& other) {
  if (!other.object().CompareTag(EntrySignal::kCarTag)) return;
  CarAIController* car = CarAIController::Of(other);
  if (!car || car->taxiMode) return;  // a taxi keeps to its own route
  const int pick = TrafficRandom(engine()).Range(0, static_cast<int>(exitWaypoints.size()));
  car->nextCheckpoint = exitWaypoints[static_cast<size_t>(pick)];
}

}  // namespace game
