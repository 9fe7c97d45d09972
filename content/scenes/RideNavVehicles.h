// The navigation-mesh vehicles of a ride city: delivery vans looping round
// blocks by their waypoints and cars making a round of destinations, each on
// a block of its own with no bus bay on it, turning right at every corner so
// they never cut across oncoming traffic.
#pragma once

#include <vector>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace content {

struct CityLayout;

inline constexpr const char* kNavVehicleLayer = "NavVehicle";
inline constexpr const char* kNavSensorLayer = "NavSensor";

struct NavVehicleSettings {
  int vans = 2;  // AIVehicleNavMeshController
  int cars = 2;  // AIWaypointNavigator
};

// One block's round: four lanes, each turning right into the next, the last into the first.
struct BlockLoop {
  std::vector<int> lanes;
};

// Every such round of the city whose streets have no bus bay, first lane lowest.
std::vector<BlockLoop> BayFreeBlockLoops(const CityLayout& city);

// Places the vehicles on the city; returns them, vans first.
std::vector<engine::SceneObject*> PlaceNavVehicles(engine::Engine& engine, const CityLayout& city,
                                                   const NavVehicleSettings& settings = {});

}  // namespace content
