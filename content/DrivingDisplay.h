// The driving display of a ride: pedals, throttle, steering wheel and
// buttons, gear shifter, horn, engine, lights, cruise, camera, tow,
// indicators and hazard lights, fuel and route gauges, the rear-view picture,
// the warning line and one instrument cluster per catalog design.
#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {
class ControllManager;
}

namespace content {

struct GameAssets;

struct DrivingDisplay {
  engine::SceneObject* canvas = nullptr;
  game::ControllManager* hub = nullptr;
};

// Builds the display (inside a scene build) wired to the run's assets.
DrivingDisplay BuildDrivingDisplay(engine::Engine& engine, GameAssets& assets);

}  // namespace content
