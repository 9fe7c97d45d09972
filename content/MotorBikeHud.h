// The motorbike's display on the test track: speed, the camera and back
// buttons, and a card with the keys and pad controls.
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
