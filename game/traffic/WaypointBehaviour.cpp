// The road marker's rules for traffic cars passing through it.
#include "game/traffic/WaypointBehaviour.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/services/Log.h"
#include "game/ride/EntrySignal.h"
#include "game/ride/PlayerSpawner.h"
#include "game/traffic/CarAIController.h"
#include "game/traffic/CheckpointScript.h"
#include "game/traffic/CrossingPad.h"
#include "game/traffic/ObjectpoolingManager.h"
#include "game/traffic/StopScript.h"
#include "game/traffic/TrafficCounts.h"

namespace game {

// Handles what drives into a road marker. While enabled it listens for the player's bus, whose
// distance then decides the fate of each pooled car entering: near the bus it is told the next
// marker and what closes the lane ahead, far away it goes back to the pool. Taxis leave before
// that choice.
void WaypointBehaviour::OnEnable() {
  PlayerSpawner::GetPlayerSpawn.Add(this, [this](engine::Transform& bus) { GetPlayer(bus); });
}

// Uses the key OnEnable registered under, so the lambda holding this marker is dropped with it.
void WaypointBehaviour::OnDisable() { PlayerSpawner::GetPlayerSpawn.Remove(this); }

void WaypointBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (!other.object().CompareTag(EntrySignal::kCarTag)) return;
  isAvailableToSpawn = false;  // a navigation-mesh vehicle standing here blocks a placement too
  CarAIController* car = CarAIController::Of(other);
  if (!car) return;
  if (car->taxiMode) {
    // A taxi keeps to its own route and is never recycled, but keeps this lane's line and crossing.
    car->signalAhead = signalAhead.get();
    car->zoneAhead = zoneAhead.get();
    car->holdLine = holdLine;
    car->SetPadAhead(padAhead.get(), padEntry);
    if (taxiCheckpoint) taxiCheckpoint->OnTriggerEnter(other);
    return;
  }
  engine::Log& log = engine().log();
  // Until a bus is announced the distance counts as 0, which is under the default limit of 100, so
  // cars are sent on and not recycled.
  const float d = playerBus ? glm::distance(transform().position(), playerBus->position()) : 0.0f;
  log.Info(fmt::format("Drovan Car Distance {}", d));
  if (d >= m_MaxDistance) {
    ++TrafficCounts::totals().returned;
    if (ObjectpoolingManager* pool = ObjectpoolingManager::Instance) pool->ReturnTopool(car->object());
    // The car is back in the pool before listeners hear of it, and the return below keeps it from
    // being given a new target.
    if (SpawnVehicle.HasListeners()) SpawnVehicle.Raise();
    return;
  }
  // The last marker of a lane has no next one: the log then shows an empty name and the car's
  // nextCheckpoint becomes null.
  const std::string next = nextWaypoint ? nextWaypoint->object().name() : std::string();
  log.Info("Drovan waypoint targeting to " + next);
  car->nextCheckpoint = nextWaypoint;
  car->signalAhead = signalAhead.get();
  car->zoneAhead = zoneAhead.get();
  car->holdLine = holdLine;
  car->SetPadAhead(padAhead.get(), padEntry);
  log.Info("Drovan waypoint set to " + next);
}

void WaypointBehaviour::OnTriggerExit(engine::Collider& other) {
  if (other.object().CompareTag(EntrySignal::kCarTag)) isAvailableToSpawn = true;
}

bool WaypointBehaviour::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name != "isAvailableToSpawn") return false;
  out = isAvailableToSpawn;
  return true;
}

}  // namespace game
