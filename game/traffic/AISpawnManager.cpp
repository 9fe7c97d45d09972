// The first spawn as a timed routine, replacements on the marker channel, and
// the marker choice shared by both.
#include "game/traffic/AISpawnManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Log.h"
#include "game/ride/EntrySignal.h"
#include "game/ride/PlayerSpawner.h"
#include "game/ride/RouteSelectionView.h"
#include "game/traffic/CarAIController.h"
#include "game/traffic/ObjectpoolingManager.h"
#include "game/traffic/StopScript.h"
#include "game/traffic/TrafficCounts.h"
#include "game/traffic/TrafficRandom.h"
#include "game/traffic/WaypointBehaviour.h"

namespace game {

void AISpawnManager::OnEnable() {
  PlayerSpawner::GetPlayerSpawn.Add(this, [this](engine::Transform& bus) { GetPlayer(bus); });
  RouteSelectionView::RouteAccepted.Add(this, [this] { GetSource(); });
  WaypointBehaviour::SpawnVehicle.Add(this, [this] { SpawnVehicle(); });
}

void AISpawnManager::OnDisable() {
  PlayerSpawner::GetPlayerSpawn.Remove(this);
  RouteSelectionView::RouteAccepted.Remove(this);
  WaypointBehaviour::SpawnVehicle.Remove(this);
}

void AISpawnManager::GetSource() {
  if (m_MaxVehicle > 0 && playerBus) StartRoutine(InitialSpawn());
}

std::vector<engine::Collider*> AISpawnManager::Candidates(float beyond) const {
  std::vector<engine::Collider*> out;
  if (!playerBus) return out;
  const glm::vec3 bus = playerBus->position();
  out = engine().physics().OverlapSphere(bus, spawnradius, waypointLayer, engine::QueryTriggers::Collide);
  std::erase_if(out, [&](engine::Collider* c) {
    return !c->GetComponent<WaypointBehaviour>() || glm::distance(c->transform().position(), bus) <= beyond;
  });
  return out;
}

WaypointBehaviour* AISpawnManager::ChooseNode(const std::vector<engine::Collider*>& candidates) {
  if (candidates.empty()) return nullptr;
  // Drawn nodes that are taken are put aside; the draws end when every node was seen.
  std::vector<engine::Collider*> left = candidates;
  while (!left.empty()) {
    const int pick = TrafficRandom(engine()).Range(0, static_cast<int>(left.size()));
    auto* node = left[static_cast<size_t>(pick)]->GetComponent<WaypointBehaviour>();
    // The bus drives on while the first cars are placed one by one: never one on top of it.
    const bool underBus = node && playerBus && glm::distance(node->transform().position(), playerBus->position()) < busClearance;
    if (node && node->isAvailableToSpawn && node->spawnPoint && !underBus && node->isActiveAndEnabled()) return node;
    left.erase(left.begin() + pick);
  }
  return nullptr;
}

bool AISpawnManager::PlaceOn(WaypointBehaviour& node, int minKmh, int maxKmhExclusive) {
  ObjectpoolingManager* pool = ObjectpoolingManager::Instance;
  if (!pool || m_VehiclesTag.empty()) return false;
  const std::string& kind = m_VehiclesTag[static_cast<size_t>(TrafficRandom(engine()).Range(0, static_cast<int>(m_VehiclesTag.size())))];
  const glm::vec3 at = node.transform().position() - glm::vec3(0, placeBelowMarker, 0);
  engine::SceneObject* car = pool->GetPrefab(kind, at, glm::quat(1, 0, 0, 0));
  if (!car) return false;
  auto* ai = car->GetComponent<CarAIController>();
  if (ai) {
    ai->ResetForPlacement();
    ai->selfTag = kind;
    ai->nextCheckpoint = node.nextWaypoint;
    ai->speedLimit = TrafficRandom(engine()).Range(minKmh, maxKmhExclusive);
    ai->signalAhead = node.signalAhead.get();
    ai->zoneAhead = node.zoneAhead.get();
    ai->holdLine = node.holdLine;
    ai->playerBus = playerBus;
  }
  if (node.nextWaypoint) {
    glm::vec3 target = node.nextWaypoint->position();
    target.y = at.y;
    if (glm::distance(target, at) > 0.1f) car->transform().LookAt(target);
  }
  // The marker is taken from now on, before its volume reports the car.
  node.isAvailableToSpawn = false;
  ++placed_;
  ++TrafficCounts::totals().spawned;
  return true;
}

engine::Routine AISpawnManager::InitialSpawn() {
  std::vector<engine::Collider*> candidates = Candidates(busClearance);
  engine().log().Info("Drovan waypoints :" + std::to_string(candidates.size()));
  for (int i = 0; i < m_MaxVehicle;) {
    WaypointBehaviour* node = ChooseNode(candidates);
    if (!node) {
      // Every marker taken: look again later rather than waiting on this set for ever.
      co_await engine::WaitSeconds(retryDelay);
      candidates = Candidates(busClearance);
      continue;
    }
    PlaceOn(*node, 30, 50);
    engine().log().Info("Drovan Spawned cars " + node->object().name());
    ++i;
    co_await engine::WaitSeconds(m_spawnDelay);
  }
}

void AISpawnManager::SpawnVehicle() {
  WaypointBehaviour* node = ChooseNode(Candidates(deadArea));
  if (node && PlaceOn(*node, 50, 80)) return;
  // No free marker in the ring now: the car is owed and placed when one frees up.
  ++pendingReplacements_;
  if (!IsInvoking("SpawnVehicle")) Invoke("SpawnVehicle", retryDelay, [this] { RetryPending(); });
}

void AISpawnManager::RetryPending() {
  while (pendingReplacements_ > 0) {
    WaypointBehaviour* node = ChooseNode(Candidates(deadArea));
    if (!node || !PlaceOn(*node, 50, 80)) break;
    --pendingReplacements_;
  }
  if (pendingReplacements_ > 0) Invoke("SpawnVehicle", retryDelay, [this] { RetryPending(); });
}

bool AISpawnManager::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "placed") out = static_cast<double>(placed_);
  else if (name == "pending") out = static_cast<double>(pendingReplacements_);
  else return false;
  return true;
}

}  // namespace game
