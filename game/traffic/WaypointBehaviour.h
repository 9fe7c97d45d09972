// A road marker: a trigger volume on the waypoint layer pointing at the next
// marker along its lane. The tow service faces the bus along it. A traffic
// car driving through it is sent on to the next marker, or, when the marker
// lies far from the bus, given back to the pool and replaced near the bus.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Channel.h"

namespace engine {
class Transform;
}

namespace game {

class CheckpointScript;
class EntrySignal;
class CrossingPad;
class StopScript;

class WaypointBehaviour : public engine::Component {
 public:
  // Raised right after a far car was given back to the pool.
  static inline Channel<void()> SpawnVehicle;

  float m_MaxDistance = 100;  // m from the bus at which a car reaching this marker is recycled
  bool isAvailableToSpawn = true;  // no traffic car is inside the volume
  bool spawnPoint = true;  // off between a lane's hold line and its crossing: a car placed there holds nothing back
  engine::Transform* nextWaypoint = nullptr;
  engine::Transform* playerBus = nullptr;

  // What closes the lane ahead of this marker (the junction it leads to): the signal
  // approach or the stop zone, and the line a car waits at. Told to every car passing.
  engine::Ref<EntrySignal> signalAhead;
  engine::Ref<StopScript> zoneAhead;
  glm::vec3 holdLine{0.0f};
  // The crossing the lane leads onto, and where the lane meets its pad.
  engine::Ref<CrossingPad> padAhead;
  glm::vec3 padEntry{0.0f};
  // The taxis' checkpoint standing at this marker (no volume of its own): told of each taxi passing.
  CheckpointScript* taxiCheckpoint = nullptr;

  void GetPlayer(engine::Transform& bus) { playerBus = &bus; }

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;
};

}  // namespace game
