// Builds a ride's camera rig around the player's bus: driver and aerial
// cameras, the rear camera drawing into "RearView", the map camera, the rain
// effect, the colour-filter volume and the CameraManager switching them.
#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {
class CameraManager;
}

namespace content {

// Builds the rig for a bus (which may be null: the cameras then stand still).
game::CameraManager& BuildCameraRig(engine::Engine& engine, engine::SceneObject* bus);

}  // namespace content
