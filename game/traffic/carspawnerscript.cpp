// The spawn point's schedule and the set-up of each car it makes.
#include "game/traffic/carspawnerscript.h"

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/traffic/CarAIController.h"
#include "game/traffic/TrafficRandom.h"

namespace game {

void carspawnerscript::OnFirstFrame() { StartRoutine(Spawn()); }

engine::Routine carspawnerscript::Spawn() {
  while (spawned_ < numberOfCarsToSpawn) {
    if (canSpawn) {
      SpawnOne();
      co_await engine::WaitSeconds(timeIntervalBetweenCarsInSeconds);
    } else {
      co_await engine::WaitSeconds(1);
    }
  }
  co_await engine::NextFrame();
}

void carspawnerscript::SpawnOne() {
  ++spawned_;
  if (cars.empty()) return;
  const int pick = TrafficRandom(engine()).Range(0, static_cast<int>(cars.size()));
  const engine::Template* t = cars[static_cast<size_t>(pick)];
  if (!t) return;
  engine::SceneObject& car = engine().Instantiate(*t);
  car.transform().SetPositionAndRotation(transform().position(), transform().rotation());
  auto* ai = car.GetComponent<CarAIController>();
  if (!ai) return;
  ai->CheckPointSearch = true;
  ai->isCarControlledByAI = true;
  ai->distanceFromObjects = TrafficRandom(engine()).Range(distanceKeptMin, distanceKeptMax);
  ai->recklessnessThreshold = TrafficRandom(engine()).Range(recklessnessMin, recklessnessMax);
  ai->nextCheckpoint = startingCheckpoint;
  if (onSpawned) onSpawned(*ai);
}

// Traffic cars, and the bus as well: a car made inside the bus would be thrown out of it.
bool carspawnerscript::Drives(const engine::Collider& other) {
  return CarAIController::Of(other) || other.attachedRigidbody();
}

void carspawnerscript::OnTriggerStay(engine::Collider& other) {
  if (!Drives(other)) return;
  canSpawn = false;
  occupiedAt_ = engine().time().time;
}

void carspawnerscript::OnTriggerExit(engine::Collider& other) {
  // Another car still inside in this same step keeps the point closed.
  if (Drives(other) && occupiedAt_ != engine().time().time) canSpawn = true;
}

bool carspawnerscript::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "canSpawn") out = canSpawn;
  else if (name == "spawned") out = static_cast<double>(spawned_);
  else return false;
  return true;
}

}  // namespace game
