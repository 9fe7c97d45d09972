// The traffic car templates of the resources folder "TrafficCars": a
// hatchback, a saloon, a taxi, a van and a small lorry.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kTrafficCarsFolder = "TrafficCars";

// The kinds' pool tags, in the folder's order.
const std::vector<std::string>& TrafficCarKinds();

// Adds one template per kind to the folder "TrafficCars".
void RegisterTrafficCars(engine::Engine& engine);

}  // namespace content
