// A spawn point of the checkpoint network: it creates its cars one at a time
// on its own schedule, for good (they are not pooled), whenever nothing that
// drives stands in its volume.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace game {

class CarAIController;

class carspawnerscript : public engine::Component {
 public:
  std::vector<const engine::Template*> cars;  // chosen from uniformly
  int numberOfCarsToSpawn = 1;
  bool canSpawn = true;  // nothing that drives is inside the volume
  engine::Transform* startingCheckpoint = nullptr;
  float timeIntervalBetweenCarsInSeconds = 0;
  float distanceKeptMin = 2;  // base ray length range, m
  float distanceKeptMax = 2;
  int recklessnessMin = 0;  // km/h over the limit; the upper bound is never drawn
  int recklessnessMax = 0;

  // Told each car right after it is made (a taxi rank gives its taxis their fares).
  std::function<void(CarAIController&)> onSpawned;

  int spawned() const { return spawned_; }

  void OnFirstFrame() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  engine::Routine Spawn();
  void SpawnOne();
  static bool Drives(const engine::Collider& other);

  int spawned_ = 0;
  double occupiedAt_ = -1;  // physics time of the last step something stood in the volume
};

}  // namespace game
