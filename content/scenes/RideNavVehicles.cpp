// Places the navigation-mesh vehicles: picks blocks apart from each other and
// from the bus bays, lays each block's round out as points on its lanes, and
// builds a van or a car on it.
#include "content/scenes/RideNavVehicles.h"

#include <algorithm>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "content/TrafficCars.h"
#include "content/city/CityLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/ride/EntrySignal.h"
#include "game/traffic/AICarColllisionDectector.h"
#include "game/traffic/AIVehicleNavMeshController.h"
#include "game/traffic/AIWaypointNavigator.h"
#include "game/traffic/DestinationRound.h"

namespace content {
namespace {

using engine::SceneObject;

constexpr float kMinApart = 150;  // m between the centres of two vehicles' blocks
constexpr float kVanSpeed = 6.0f;  // m/s, about 22 km/h
constexpr float kCarSpeed = 6.5f;
// m/s², starting, stopping and turning alike: at these speeds the corners are taken on a 4 m
// arc, inside the lane (slower turns swing out into the oncoming lane).
constexpr float kBraking = 9;
constexpr float kReach = 3.5f;     // m from a point of the round at which the next is taken
constexpr float kSensorLength = 9; // m of road the cars' sensing volume covers ahead
constexpr float kRayLength = 10;   // m the vans look ahead

glm::vec3 RightOf(glm::vec3 d) { return {d.z, 0.0f, -d.x}; }

const RoadSegment& SegmentOf(const CityLayout& c, int lane) { return c.segments[static_cast<size_t>(c.lanes[static_cast<size_t>(lane)].segment)]; }
int StartOf(const CityLayout& c, int lane) {
  return c.lanes[static_cast<size_t>(lane)].forward ? SegmentOf(c, lane).from : SegmentOf(c, lane).to;
}
int EndOf(const CityLayout& c, int lane) {
  return c.lanes[static_cast<size_t>(lane)].forward ? SegmentOf(c, lane).to : SegmentOf(c, lane).from;
}
glm::vec3 DirectionOf(const CityLayout& c, int lane) {
  const RoadSegment& s = SegmentOf(c, lane);
  return c.lanes[static_cast<size_t>(lane)].forward ? glm::normalize(s.b - s.a) : glm::normalize(s.a - s.b);
}

glm::vec3 CentreOf(const CityLayout& c, const BlockLoop& loop) {
  glm::vec3 sum(0.0f);
  for (int lane : loop.lanes) sum += c.junctions[static_cast<size_t>(StartOf(c, lane))].centre;
  return sum / static_cast<float>(loop.lanes.size());
}

std::set<int> JunctionsOf(const CityLayout& c, const BlockLoop& loop) {
  std::set<int> out;
  for (int lane : loop.lanes) out.insert(StartOf(c, lane));
  return out;
}

// The round's points: where each lane's markers begin and end, so every leg runs along a
// lane's centre and the turns are the short legs between them.
std::vector<glm::vec3> RoundPoints(const CityLayout& c, const BlockLoop& loop) {
  std::vector<glm::vec3> out;
  for (int lane : loop.lanes) {
    const auto& markers = c.lanes[static_cast<size_t>(lane)].markers;
    if (markers.empty()) continue;
    out.push_back(markers.front());
    out.push_back(markers.back());
  }
  return out;
}

// Blocks whose centres keep kMinApart from each other and share no junction, nearest the
// middle of the city first.
std::vector<BlockLoop> PickApart(const CityLayout& c, std::vector<BlockLoop> loops, size_t wanted) {
  std::stable_sort(loops.begin(), loops.end(), [&](const BlockLoop& a, const BlockLoop& b) {
    return glm::length(CentreOf(c, a)) < glm::length(CentreOf(c, b));
  });
  std::vector<BlockLoop> chosen;
  for (const BlockLoop& loop : loops) {
    if (chosen.size() >= wanted) break;
    bool apart = true;
    const std::set<int> corners = JunctionsOf(c, loop);
    for (const BlockLoop& other : chosen) {
      if (glm::distance(CentreOf(c, loop), CentreOf(c, other)) < kMinApart) apart = false;
      for (int j : JunctionsOf(c, other))
        if (corners.count(j)) apart = false;
    }
    if (apart) chosen.push_back(loop);
  }
  return chosen;
}

class NavVehicleBuilder {
 public:
  NavVehicleBuilder(engine::Engine& e, const CityLayout& c) : e_(e), c_(c) {
    engine::PhysicsLayers& layers = e.physics().layers();
    vehicleLayer_ = layers.NameToLayer(kNavVehicleLayer);
    sensorLayer_ = layers.NameToLayer(kNavSensorLayer);
    // The sensing volumes look for vehicles and the bus, never at the city's own statics.
    const int city = 0;
    if (sensorLayer_ >= 0 && layers.LayersCollide(sensorLayer_, city)) layers.SetLayerCollision(sensorLayer_, city, false);
    const int bus = layers.NameToLayer("Player"), busShell = layers.NameToLayer("PlayerShell");
    const int cars = layers.NameToLayer(kTrafficCarLayer);
    obstacles_ = engine::LayerMask::Of({cars, vehicleLayer_, bus, busShell});
    player_ = engine::LayerMask::Of({bus, busShell});
    root_ = &e.CreateObject("NavVehicles");
  }

  SceneObject& Van(const BlockLoop& loop, int n) {
    SceneObject& v = Vehicle("NavVan" + std::to_string(n), "Van", n, loop, kVanSpeed);
    auto& ai = v.AddComponent<game::AIVehicleNavMeshController>();
    ai.waypoints = Points(v, loop);
    ai.currentWaypointIndex = 1;  // it stands half way along the first lane, heading for its end
    ai.waypointThreshold = kReach;
    ai.obstacleAvoidanceDistance = kRayLength;
    ai.detectionRadius = 3;  // the bus alongside; the ray sees it ahead
    ai.obstacleLayer = obstacles_;
    ai.playerLayer = player_;
    SceneObject& eye = e_.CreateObject("rayOrigin", &v);
    eye.transform().localPosition = {0, 1.0f, measures_.length * 0.5f + 0.3f};
    ai.rayOrigin = &eye.transform();
    return v;
  }

  SceneObject& Car(const BlockLoop& loop, int n) {
    static const char* const kKinds[] = {"Hatchback", "Saloon"};
    SceneObject& v = Vehicle("NavCar" + std::to_string(n), kKinds[n % 2], n, loop, kCarSpeed);
    auto& navigator = v.AddComponent<game::AIWaypointNavigator>();
    auto& round = v.AddComponent<game::DestinationRound>();
    round.navigator = &navigator;
    round.destinations = Points(v, loop);
    round.next = 1;
    round.reach = kReach;

    SceneObject& sensor = e_.CreateObject("sensor", &v);
    sensor.SetTag(game::AICarColllisionDectector::kSensorTag);
    sensor.SetLayer(sensorLayer_);
    auto& volume = sensor.AddComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.meetsTriggers = true;
    volume.size = {measures_.width, 2.0f, kSensorLength};
    volume.center = {0, 1.2f, measures_.length * 0.5f + kSensorLength * 0.5f + 0.2f};
    auto& detector = sensor.AddComponent<game::AICarColllisionDectector>();
    detector.m_carAI = &navigator;
    return v;
  }

 private:
  std::vector<engine::Transform*> Points(SceneObject& vehicle, const BlockLoop& loop) {
    SceneObject& route = e_.CreateObject(vehicle.name() + "Route", root_);
    std::vector<engine::Transform*> out;
    for (const glm::vec3& p : RoundPoints(c_, loop)) {
      SceneObject& point = e_.CreateObject("point" + std::to_string(out.size()), &route);
      point.transform().localPosition = p;
      out.push_back(&point.transform());
    }
    return out;
  }

  SceneObject& Vehicle(const std::string& name, const std::string& kind, int copy, const BlockLoop& loop, float speed) {
    SceneObject& v = e_.CreateObject(name, root_);
    v.SetTag(game::EntrySignal::kCarTag);
    v.SetLayer(vehicleLayer_);
    const auto& markers = c_.lanes[static_cast<size_t>(loop.lanes.front())].markers;
    const glm::vec3 at = (markers.front() + markers.back()) * 0.5f;
    v.transform().localPosition = at;
    v.transform().LookAt(at + DirectionOf(c_, loop.lanes.front()));
    measures_ = BuildCarLooks(v, kind, copy);

    auto& body = v.AddComponent<engine::RigidBody>();
    body.isKinematic = true;  // the agent moves it; the bus and the cars meet a solid body
    body.useGravity = false;
    auto& shell = v.AddComponent<engine::BoxCollider>();
    shell.center = {0, (measures_.floor + measures_.height) * 0.5f, 0};
    shell.size = {measures_.width, measures_.height - measures_.floor, measures_.length};

    auto& agent = v.AddComponent<engine::NavAgent>();
    agent.speed = speed;
    agent.acceleration = kBraking;
    agent.angularSpeed = 160;
    agent.radius = measures_.width * 0.5f + 0.2f;
    agent.height = measures_.height;
    return v;
  }

  engine::Engine& e_;
  const CityLayout& c_;
  int vehicleLayer_ = 0;
  int sensorLayer_ = 0;
  engine::LayerMask obstacles_;
  engine::LayerMask player_;
  SceneObject* root_ = nullptr;
  CarMeasures measures_;
};

}  // namespace

std::vector<BlockLoop> BayFreeBlockLoops(const CityLayout& c) {
  std::set<int> baySegments;
  for (const BusBay& b : c.sources) baySegments.insert(b.segment);
  for (const BusBay& b : c.destinations) baySegments.insert(b.segment);
  std::vector<std::vector<int>> leaving(c.junctions.size());
  for (size_t l = 0; l < c.lanes.size(); ++l) leaving[static_cast<size_t>(StartOf(c, static_cast<int>(l)))].push_back(static_cast<int>(l));

  std::vector<BlockLoop> out;
  for (int first = 0; first < static_cast<int>(c.lanes.size()); ++first) {
    BlockLoop loop{{first}};
    int lane = first;
    for (int turn = 0; turn < 4; ++turn) {
      int right = -1;
      for (int next : leaving[static_cast<size_t>(EndOf(c, lane))])
        if (glm::dot(DirectionOf(c, next), RightOf(DirectionOf(c, lane))) > 0.7f) right = next;
      if (right < 0) break;
      loop.lanes.push_back(right);
      lane = right;
    }
    // Four right turns back to the start: one block. Counted once, from its lowest lane.
    if (loop.lanes.size() != 5 || loop.lanes.back() != first) continue;
    loop.lanes.pop_back();
    if (*std::min_element(loop.lanes.begin(), loop.lanes.end()) != first) continue;
    bool clear = true;
    for (int l : loop.lanes)
      if (baySegments.count(c.lanes[static_cast<size_t>(l)].segment) || c.lanes[static_cast<size_t>(l)].markers.size() < 2) clear = false;
    if (clear) out.push_back(std::move(loop));
  }
  return out;
}

std::vector<SceneObject*> PlaceNavVehicles(engine::Engine& engine, const CityLayout& city, const NavVehicleSettings& settings) {
  const size_t wanted = static_cast<size_t>(std::max(0, settings.vans) + std::max(0, settings.cars));
  const std::vector<BlockLoop> blocks = PickApart(city, BayFreeBlockLoops(city), wanted);
  std::vector<SceneObject*> out;
  if (wanted == 0) return out;
  NavVehicleBuilder build(engine, city);
  int vans = 0, cars = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    // Vans and cars by turns, so both kinds are out when blocks are few.
    const bool van = (i % 2 == 0 && vans < settings.vans) || cars >= settings.cars;
    out.push_back(van ? &build.Van(blocks[i], vans++) : &build.Car(blocks[i], cars++));
  }
  std::stable_partition(out.begin(), out.end(), [](SceneObject* o) { return o->name().rfind("NavVan", 0) == 0; });
  return out;
}

}  // namespace content
