/*
 * Passes a traffic car on to its next target when it reaches the current one; a taxi's own route
 * goes first.
 */
#include "game/traffic/CheckpointScript.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/traffic/CarAIController.h"
#include "game/traffic/TaxiScript.h"
#include "game/traffic/TrafficRandom.h"

namespace game {

// Drops null entries up front, since the random pick hands one out unchecked.
void CheckpointScript::OnCreate() { std::erase(nextCheckpoints, nullptr); }

void CheckpointScript::OnTriggerEnter(engine::Collider& other) {
  CarAIController* car = CarAIController::Of(other);
  // A car merely crossing this volume towards another checkpoint keeps its target and limit.
  if (!car || car->nextCheckpoint != &transform()) return;
  if (speedLimit != -1) car->speedLimit = speedLimit;
  if (car->taxiMode) {
    TaxiScript* taxi = car->GetComponent<TaxiScript>();
    if (!taxi) return;
    if (taxi->Reached(transform(), *car)) return;
    // No route found yet: it drives on through the network meanwhile.
  }
  // Without successors the car's target stays this checkpoint.
  if (!nextCheckpoints.empty()) {
    const int pick = TrafficRandom(engine()).Range(0, static_cast<int>(nextCheckpoints.size()));
    car->nextCheckpoint = nextCheckpoints[static_cast<size_t>(pick)];
  }
}

}  // namespace game
