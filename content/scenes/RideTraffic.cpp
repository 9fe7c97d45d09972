// Places the traffic network on a built city: one chain of road markers per
// lane, each lane's last marker pointing at the first of the lane it joins.
#include "content/scenes/RideTraffic.h"

#include <string>
#include <vector>

#include "content/city/CityGeometry.h"
#include "content/city/CityLayout.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/traffic/WaypointBehaviour.h"

namespace content {
namespace {

using engine::SceneObject;

class TrafficBuilder {
 public:
  TrafficBuilder(engine::Engine& e, const CityLayout& city, const CityObjects& objects)
      : e_(e), c_(city), root_(objects.root), waypointLayer_(e.physics().layers().NameToLayer("Waypoint")) {}

  void Build() { RoadMarkers(); }

 private:
  // One chain of markers per lane; a lane's last marker points at the first of the lane it joins.
  void RoadMarkers() {
    SceneObject& markers = e_.CreateObject("RoadMarkers", root_);
    std::vector<std::vector<game::WaypointBehaviour*>> chains;
    for (size_t l = 0; l < c_.lanes.size(); ++l) {
      std::vector<game::WaypointBehaviour*> chain;
      for (size_t i = 0; i < c_.lanes[l].markers.size(); ++i) {
        SceneObject& m = e_.CreateObject("lane" + std::to_string(l) + "_" + std::to_string(i), &markers);
        m.SetLayer(waypointLayer_);
        m.transform().localPosition = c_.lanes[l].markers[i] + glm::vec3(0, 1, 0);
        auto& volume = m.AddComponent<engine::BoxCollider>();
        volume.isTrigger = true;
        volume.size = {3, 2, 3};
        chain.push_back(&m.AddComponent<game::WaypointBehaviour>());
      }
      chains.push_back(std::move(chain));
    }
    for (size_t l = 0; l < chains.size(); ++l) {
      auto& chain = chains[l];
      for (size_t i = 0; i + 1 < chain.size(); ++i) chain[i]->nextWaypoint = &chain[i + 1]->transform();
      const int next = c_.lanes[l].next;
      if (!chain.empty() && next >= 0 && !chains[next].empty()) chain.back()->nextWaypoint = &chains[next].front()->transform();
    }
  }

  engine::Engine& e_;
  const CityLayout& c_;
  SceneObject* root_;
  int waypointLayer_;
};

}  // namespace

void PlaceTraffic(engine::Engine& engine, const CityLayout& city, const CityObjects& objects) {
  TrafficBuilder(engine, city, objects).Build();
}

}  // namespace content
