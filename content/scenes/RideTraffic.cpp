// Places the traffic on a built city: one chain of road markers per lane
// (each lane's last marker pointing at the first of the lane it joins), what
// holds each lane at its junction (the signal approach, or a stop zone of the
// junction's rotation), the exit choice before every junction, the pool of
// cars and the spawner.
#include "content/scenes/RideTraffic.h"

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/TrafficCars.h"
#include "content/city/CityGeometry.h"
#include "content/city/CityLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/ride/EntrySignal.h"
#include "game/traffic/AISpawnManager.h"
#include "game/traffic/CrossingPad.h"
#include "game/traffic/IntersectionScript.h"
#include "game/traffic/ObjectpoolingManager.h"
#include "game/traffic/RoadIntersectionManager.h"
#include "game/traffic/StopScript.h"
#include "game/traffic/WaypointBehaviour.h"

namespace content {
namespace {

using engine::SceneObject;

constexpr float kMarkerReach = 160;   // m: a car reaching a marker this far from the bus is recycled
constexpr float kSpawnRadius = 150;   // m: markers searched around the bus
constexpr float kDeadArea = 70;       // m: replacements are placed beyond this
constexpr float kZoneDepth = 8;       // m of lane a stop zone holds, ending short of the crossing
constexpr float kZoneGap = 8;         // m from a zone's front to the crossing: clear of a turning bus's front
constexpr float kVolumeHeight = 3;

glm::vec3 RightOf(glm::vec3 d) { return {d.z, 0.0f, -d.x}; }

class TrafficBuilder {
 public:
  TrafficBuilder(engine::Engine& e, const CityLayout& city, const CityObjects& objects, const TrafficSettings& s)
      : e_(e), c_(city), o_(objects), s_(s), waypointLayer_(e.physics().layers().NameToLayer("Waypoint")) {}

  void Build() {
    root_ = &e_.CreateObject("Traffic", o_.root);
    RoadMarkers();
    Pads();
    Holds();
    Exits();
    Cars();
  }

 private:
  const RoadSegment& SegmentOf(size_t lane) const { return c_.segments[static_cast<size_t>(c_.lanes[lane].segment)]; }
  int EndJunction(size_t lane) const { return c_.lanes[lane].forward ? SegmentOf(lane).to : SegmentOf(lane).from; }
  int StartJunction(size_t lane) const { return c_.lanes[lane].forward ? SegmentOf(lane).from : SegmentOf(lane).to; }
  glm::vec3 Direction(size_t lane) const {
    const RoadSegment& s = SegmentOf(lane);
    return c_.lanes[lane].forward ? glm::normalize(s.b - s.a) : glm::normalize(s.a - s.b);
  }
  // Where the lane meets its junction's crossing pad, on the lane's centre.
  glm::vec3 PadEdge(size_t lane) const {
    const glm::vec3 d = Direction(lane);
    return c_.junctions[static_cast<size_t>(EndJunction(lane))].centre - d * (kRoadWidth * 0.5f) +
           RightOf(d) * kLaneOffset;
  }

  void RoadMarkers() {
    SceneObject& markers = e_.CreateObject("RoadMarkers", o_.root);
    for (size_t l = 0; l < c_.lanes.size(); ++l) {
      std::vector<game::WaypointBehaviour*> chain;
      for (size_t i = 0; i < c_.lanes[l].markers.size(); ++i) {
        SceneObject& m = e_.CreateObject("lane" + std::to_string(l) + "_" + std::to_string(i), &markers);
        m.SetLayer(waypointLayer_);
        m.transform().localPosition = c_.lanes[l].markers[i] + glm::vec3(0, 1, 0);
        auto& volume = m.AddComponent<engine::BoxCollider>();
        volume.isTrigger = true;
        volume.size = {3, 2, 3};
        auto& marker = m.AddComponent<game::WaypointBehaviour>();
        marker.m_MaxDistance = kMarkerReach;
        chain.push_back(&marker);
      }
      chains_.push_back(std::move(chain));
    }
    for (size_t l = 0; l < chains_.size(); ++l) {
      auto& chain = chains_[l];
      for (size_t i = 0; i + 1 < chain.size(); ++i) chain[i]->nextWaypoint = &chain[i + 1]->transform();
      const int next = c_.lanes[l].next;
      if (!chain.empty() && next >= 0 && !chains_[static_cast<size_t>(next)].empty())
        chain.back()->nextWaypoint = &chains_[static_cast<size_t>(next)].front()->transform();
    }
  }

  // Every crossing is handed out one way at a time; each lane's markers tell cars its pad.
  void Pads() {
    std::vector<game::CrossingPad*> pads;
    for (size_t j = 0; j < c_.junctions.size(); ++j) {
      SceneObject& o = e_.CreateObject("crossing" + std::to_string(j), root_);
      o.transform().localPosition = c_.junctions[j].centre;
      auto& pad = o.AddComponent<game::CrossingPad>();
      pad.centre = c_.junctions[j].centre;
      pad.halfSize = kRoadWidth * 0.5f;
      pads.push_back(&pad);
    }
    for (size_t l = 0; l < c_.lanes.size(); ++l) {
      const int j = EndJunction(l);
      if (j < 0) continue;
      for (game::WaypointBehaviour* m : chains_[l]) {
        m->padAhead = pads[static_cast<size_t>(j)];
        m->padEntry = {PadEdge(l).x, 0, PadEdge(l).z};
      }
    }
  }

  // Each lane is held at its junction: at the signal's stop line, or by a stop zone that the
  // junction's rotation opens one approach at a time.
  void Holds() {
    std::vector<std::vector<size_t>> arriving(c_.junctions.size());
    for (size_t l = 0; l < c_.lanes.size(); ++l) arriving[static_cast<size_t>(EndJunction(l))].push_back(l);
    for (size_t j = 0; j < c_.junctions.size(); ++j) {
      if (arriving[j].empty()) continue;
      if (c_.junctions[j].signalled) {
        for (size_t lane : arriving[j]) HoldAtSignal(j, lane);
        continue;
      }
      SceneObject& junction = e_.CreateObject("giveWay" + std::to_string(j), root_);
      auto& rotation = junction.AddComponent<game::IntersectionScript>();
      for (size_t lane : arriving[j]) rotation.stops.push_back(&StopZone(junction, lane));
    }
  }

  void HoldAtSignal(size_t junction, size_t lane) {
    const glm::vec3 d = Direction(lane);
    for (game::EntrySignal* signal : o_.approaches[junction]) {
      if (!signal || glm::dot(signal->transform().forward(), d) < 0.7f) continue;
      const auto* box = signal->GetComponent<engine::BoxCollider>();
      glm::vec3 line = signal->transform().position() + signal->transform().forward() * (box ? box->size.z * 0.5f : 2.0f);
      line.y = 0;
      for (game::WaypointBehaviour* m : chains_[lane]) {
        m->signalAhead = signal;
        m->holdLine = line;
      }
      NoSpawnPast(lane, line);
      return;
    }
  }

  // Cars are not placed between a lane's hold line (with a car's length before it) and its
  // crossing: nothing would hold them there, in the way of a turning bus.
  void NoSpawnPast(size_t lane, glm::vec3 line) {
    const glm::vec3 d = Direction(lane);
    for (game::WaypointBehaviour* m : chains_[lane])
      if (glm::dot(m->transform().localPosition - line, d) > -5.0f) m->spawnPoint = false;
  }

  // A zone across the lane just short of the crossing; its painted front edge shows red or green.
  SceneObject& StopZone(SceneObject& junction, size_t lane) {
    const glm::vec3 d = Direction(lane);
    const glm::vec3 front = PadEdge(lane) - d * kZoneGap;
    SceneObject& zone = e_.CreateObject("stopZone" + std::to_string(lane), &junction);
    zone.transform().localPosition = front + glm::vec3(0, 0.03f, 0);
    zone.transform().LookAt(front + d + glm::vec3(0, 0.03f, 0));
    const glm::vec3 paint{kRoadWidth * 0.5f - 0.6f, 0.02f, 0.3f};
    zone.transform().localScale = paint;
    auto& r = zone.AddComponent<engine::MeshRenderer>();
    r.material = std::make_shared<engine::Material>("StopZone", engine::Color{1, 0, 0, 1});  // its own: painted alone
    r.castShadows = false;
    // Unscaled: the volume runs kZoneDepth back along the lane from the painted edge.
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {(kRoadWidth * 0.5f - 0.6f) / paint.x, kVolumeHeight / paint.y, kZoneDepth / paint.z};
    box.center = {0, kVolumeHeight * 0.5f / paint.y, -kZoneDepth * 0.5f / paint.z};
    auto& stop = zone.AddComponent<game::StopScript>();
    for (game::WaypointBehaviour* m : chains_[lane]) {
      m->zoneAhead = &stop;
      m->holdLine = {front.x, 0, front.z};
    }
    NoSpawnPast(lane, front);
    return zone;
  }

  // Before each crossing a car is sent to one of the lanes leaving it, any but the way back.
  void Exits() {
    std::vector<std::vector<size_t>> leaving(c_.junctions.size());
    for (size_t l = 0; l < c_.lanes.size(); ++l) leaving[static_cast<size_t>(StartJunction(l))].push_back(l);
    for (size_t l = 0; l < c_.lanes.size(); ++l) {
      game::RoadIntersectionManager* choice = nullptr;
      for (size_t out : leaving[static_cast<size_t>(EndJunction(l))]) {
        if (c_.lanes[out].segment == c_.lanes[l].segment || chains_[out].empty()) continue;
        if (!choice) {
          const glm::vec3 d = Direction(l);
          SceneObject& o = e_.CreateObject("exitChoice" + std::to_string(l), root_);
          o.transform().localPosition = PadEdge(l) - d * 1.0f + glm::vec3(0, 1, 0);
          o.transform().LookAt(o.transform().localPosition + d);
          auto& box = o.AddComponent<engine::BoxCollider>();
          box.isTrigger = true;
          box.size = {3, 2, 2};
          choice = &o.AddComponent<game::RoadIntersectionManager>();
        }
        choice->exitWaypoints.push_back(&chains_[out].front()->transform());
      }
    }
  }

  void Cars() {
    SceneObject& pools = e_.CreateObject("ObjectpoolingManager");
    auto& pool = pools.AddComponent<game::ObjectpoolingManager>();
    SceneObject& spawner = e_.CreateObject("AISpawnManager");
    auto& spawn = spawner.AddComponent<game::AISpawnManager>();
    spawn.m_MaxVehicle = s_.cars;
    spawn.spawnradius = kSpawnRadius;
    spawn.deadArea = kDeadArea;
    spawn.waypointLayer = engine::LayerMask::Of({waypointLayer_});
    if (s_.cars <= 0) return;
    for (const engine::Template* t : e_.resources().LoadAll(kTrafficCarsFolder)) {
      pool.pools.push_back({t->name(), t, s_.cars});
      spawn.m_VehiclesTag.push_back(t->name());
    }
  }

  engine::Engine& e_;
  const CityLayout& c_;
  const CityObjects& o_;
  TrafficSettings s_;
  int waypointLayer_;
  SceneObject* root_ = nullptr;
  std::vector<std::vector<game::WaypointBehaviour*>> chains_;
};

}  // namespace

void PlaceTraffic(engine::Engine& engine, const CityLayout& city, const CityObjects& objects,
                  const TrafficSettings& settings) {
  TrafficBuilder(engine, city, objects, settings).Build();
}

}  // namespace content
