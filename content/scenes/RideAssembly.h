// The ride put together on a built city: the chosen city's stop names, the
// bus at the first source, the camera rig, the ride managers (route
// generator, player spawner, navigation), the driving display and the ride
// screens.
#pragma once

namespace engine {
class Engine;
}

namespace content {

struct CityLayout;
struct CityObjects;
struct GameAssets;

void AssembleRide(engine::Engine& engine, GameAssets& assets, const CityLayout& city, const CityObjects& objects);

}  // namespace content
