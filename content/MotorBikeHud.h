// The motorbike's display on the test track: speed, the camera and back
// buttons, a strip with the keys and pad controls, and the finger controls
// (turn buttons, brake and throttle) for a phone.
#pragma once

namespace engine {
class Engine;
}

namespace game {
class BackToMenu;
class CameraManager;
class MotorBikeController;
}  // namespace game

namespace content {

void BuildMotorBikeHud(engine::Engine& engine, game::MotorBikeController& bike, game::CameraManager& cameras,
                       game::BackToMenu& toMenu);

}  // namespace content
