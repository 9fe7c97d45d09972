// The traffic spawner: when the route is accepted it places pooled cars on
// road markers around the bus, one every m_spawnDelay seconds, and it puts a
// new car in the ring around the bus for every car recycled far away.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class WaypointBehaviour;

class AISpawnManager : public engine::Component {
 public:
  std::vector<std::string> m_VehiclesTag;  // pool kinds to choose from
  int m_MaxVehicle = 0;       // cars placed by the first spawn
  float m_spawnDelay = 1.5f;  // s between two first placements
  float spawnradius = 0;      // m around the bus searched for markers
  float deadArea = 0;         // replacements only on markers farther than this, m
  engine::LayerMask waypointLayer;
  engine::Transform* playerBus = nullptr;

  // Beyond the spawner's rules: markers nearer the bus than this are never used by the
  // first spawn (a car placed on the bus), how high above the road a car is placed
  // below the marker's volume, and how long a placement that found no free marker waits
  // before trying again.
  float busClearance = 15;
  float placeBelowMarker = 0.9f;
  float retryDelay = 1.0f;

  void GetPlayer(engine::Transform& bus) { playerBus = &bus; }
  // Starts the first spawn (on route acceptance).
  void GetSource();
  // Places one replacement in the ring around the bus.
  void SpawnVehicle();

  // A free marker among the candidates, or null when none is free (bounded draws).
  WaypointBehaviour* ChooseNode(const std::vector<engine::Collider*>& candidates);
  // Places a car of a random kind on a marker; false when the pool had none.
  bool PlaceOn(WaypointBehaviour& node, int minKmh, int maxKmhExclusive);
  // The markers within spawnradius of the bus farther than `beyond`.
  std::vector<engine::Collider*> Candidates(float beyond) const;

  void OnEnable() override;
  void OnDisable() override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  engine::Routine InitialSpawn();
  void RetryPending();
  int pendingReplacements_ = 0;
  int placed_ = 0;
};

}  // namespace game
