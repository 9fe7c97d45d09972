// The traffic car templates of the resources folder "TrafficCars": a
// hatchback, a saloon, a taxi, a van and a small lorry.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace content {

inline constexpr const char* kTrafficCarsFolder = "TrafficCars";
inline constexpr const char* kTrafficCarLayer = "TrafficCar";  // the cars' own layer: rays can tell them from the city

// A kind's outer measures, metres.
struct CarMeasures {
  float length = 0, width = 0, height = 0;
  float floor = 0;  // underside of the body above the road
};

// The kinds' pool tags, in the folder's order.
const std::vector<std::string>& TrafficCarKinds();

// A kind's looks alone (body, lamps and wheels, no physics) under root, for vehicles that
// something else moves; the kind by its tag (the first kind for an unknown one).
CarMeasures BuildCarLooks(engine::SceneObject& root, const std::string& kind, int copy);

// Adds one template per kind to the folder "TrafficCars".
void RegisterTrafficCars(engine::Engine& engine);

}  // namespace content
