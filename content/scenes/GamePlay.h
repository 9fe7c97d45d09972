// "GamePlay": the ride scene. A seeded city for the chosen city name, its
// navigation mesh (built on the loading thread), signalled junctions, road
// markers, stop markers with parking zones, fuel stations, the route
// generator, spawner, navigation, cameras, driving display and ride screens.
#pragma once

namespace engine {
class Engine;
}

namespace content {

struct GameAssets;

inline constexpr float kRideMinDistance = 600.0f;  // shortest route the generator accepts, metres
// Navigation agents the ride's mesh carries: the few navigation-mesh vehicles with room to spare.
inline constexpr int kRideNavigationAgents = 16;

void RegisterGamePlay(engine::Engine& engine, GameAssets& assets);

}  // namespace content
