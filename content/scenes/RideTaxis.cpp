// Places the taxi checkpoints (on the road markers), the rank and the fares on a built city.
#include "content/scenes/RideTaxis.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/TrafficCars.h"
#include "content/city/CityLayout.h"
#include "content/scenes/RideTraffic.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "game/traffic/CarAIController.h"
#include "game/traffic/CheckpointScript.h"
#include "game/traffic/TaxiScript.h"
#include "game/traffic/WaypointBehaviour.h"
#include "game/traffic/carspawnerscript.h"

namespace content {
namespace {

using engine::SceneObject;

constexpr int kTaxiKmh = 40;
constexpr float kRankInterval = 20;  // s between the rank's taxis

struct LaneCheckpoints {
  game::CheckpointScript* start = nullptr;
  game::CheckpointScript* middle = nullptr;
  game::CheckpointScript* end = nullptr;
};

class TaxiBuilder {
 public:
  TaxiBuilder(engine::Engine& e, const CityLayout& city) : e_(e), c_(city) {}

  void Build() {
    root_ = &e_.CreateObject("Taxis");
    Checkpoints();
    Rank();
  }

 private:
  const RoadSegment& SegmentOf(size_t lane) const { return c_.segments[static_cast<size_t>(c_.lanes[lane].segment)]; }
  int EndJunction(size_t lane) const { return c_.lanes[lane].forward ? SegmentOf(lane).to : SegmentOf(lane).from; }
  int StartJunction(size_t lane) const { return c_.lanes[lane].forward ? SegmentOf(lane).from : SegmentOf(lane).to; }
  bool HasBusBay(size_t lane) const {
    auto on = [&](const BusBay& b) { return b.segment == c_.lanes[lane].segment; };
    return std::any_of(c_.sources.begin(), c_.sources.end(), on) ||
           std::any_of(c_.destinations.begin(), c_.destinations.end(), on);
  }

  // A checkpoint on a lane's road marker: the marker's volume tells it of the taxis passing, so the
  // taxis' network adds no volumes of its own for the cars to meet.
  game::CheckpointScript* Checkpoint(size_t lane, size_t marker, int speedLimit) {
    SceneObject* m = e_.Find("lane" + std::to_string(lane) + "_" + std::to_string(marker));
    auto* road = m ? m->GetComponent<game::WaypointBehaviour>() : nullptr;
    if (!road) return nullptr;
    if (road->taxiCheckpoint) return road->taxiCheckpoint;
    SceneObject& o = e_.CreateObject("taxiCheckpoint", m);
    auto& c = o.AddComponent<game::CheckpointScript>();
    c.speedLimit = speedLimit;
    road->taxiCheckpoint = &c;
    return &c;
  }

  // Start, middle and end of each lane; a short lane shares them.
  void Checkpoints() {
    lanes_.resize(c_.lanes.size());
    for (size_t l = 0; l < c_.lanes.size(); ++l) {
      const size_t n = c_.lanes[l].markers.size();
      if (n == 0) continue;
      LaneCheckpoints& lc = lanes_[l];
      lc.start = Checkpoint(l, 0, kTaxiKmh);
      lc.middle = Checkpoint(l, n / 2, -1);
      lc.end = Checkpoint(l, n - 1, -1);
      if (!lc.start || !lc.middle || !lc.end) {
        lc = {};
        continue;
      }
      if (lc.middle != lc.start) lc.start->nextCheckpoints.push_back(&lc.middle->transform());
      if (lc.end != lc.middle) lc.middle->nextCheckpoints.push_back(&lc.end->transform());
    }
    // Past the junction: any leaving lane but the way back.
    for (size_t l = 0; l < c_.lanes.size(); ++l) {
      if (!lanes_[l].end) continue;
      for (size_t out = 0; out < c_.lanes.size(); ++out) {
        if (!lanes_[out].start || StartJunction(out) != EndJunction(l) || c_.lanes[out].segment == c_.lanes[l].segment)
          continue;
        lanes_[l].end->nextCheckpoints.push_back(&lanes_[out].start->transform());
      }
    }
  }

  // The rank sits at the start of the lane nearest the middle of the city that no bus uses to
  // stop; fares are the middles of all such lanes, so a taxi never stands in a bus's bay lane.
  void Rank() {
    glm::vec3 centre{0.0f};
    for (const CityJunction& j : c_.junctions) centre += j.centre;
    if (!c_.junctions.empty()) centre /= static_cast<float>(c_.junctions.size());
    std::vector<engine::Transform*> fares;
    size_t rankLane = c_.lanes.size();
    float nearest = std::numeric_limits<float>::max();
    for (size_t l = 0; l < c_.lanes.size(); ++l) {
      const LaneCheckpoints& lc = lanes_[l];
      if (!lc.middle || lc.middle == lc.start || lc.middle == lc.end || HasBusBay(l)) continue;
      fares.push_back(&lc.middle->transform());
      const float d = glm::distance(lc.middle->transform().position(), centre);
      if (d < nearest) {
        nearest = d;
        rankLane = l;
      }
    }
    const engine::Template* taxi = e_.resources().Load(kTrafficCarsFolder, "Taxi");
    if (rankLane == c_.lanes.size() || fares.size() < 2 || !taxi) return;
    const auto& m = c_.lanes[rankLane].markers;
    SceneObject& rank = e_.CreateObject("TaxiRank", root_);
    rank.transform().localPosition = m.front();
    rank.transform().LookAt(m[1]);
    auto& box = rank.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {3, 3, 8};
    box.center = {0, 1.5f, 0};
    auto& spawner = rank.AddComponent<game::carspawnerscript>();
    spawner.cars = {taxi};
    spawner.numberOfCarsToSpawn = kRankTaxis;
    spawner.timeIntervalBetweenCarsInSeconds = kRankInterval;
    spawner.startingCheckpoint = &lanes_[rankLane].middle->transform();
    spawner.distanceKeptMin = 2;
    spawner.distanceKeptMax = 3;
    spawner.recklessnessMin = 0;
    spawner.recklessnessMax = 6;
    spawner.onSpawned = [fares, n = 0](game::CarAIController& car) mutable {
      car.object().SetName("RankTaxi" + std::to_string(n++));
      car.taxiMode = true;
      car.speedLimit = kTaxiKmh;
      auto& t = car.object().AddComponent<game::TaxiScript>();
      t.fares = fares;
    };
  }

  engine::Engine& e_;
  const CityLayout& c_;
  SceneObject* root_ = nullptr;
  std::vector<LaneCheckpoints> lanes_;
};

}  // namespace

void PlaceTaxis(engine::Engine& engine, const CityLayout& city, const TrafficSettings& settings) {
  if (settings.cars <= 0) return;  // no traffic, no taxis
  TaxiBuilder(engine, city).Build();
}

}  // namespace content
