// The motorbike's heads-up display: its speed in km/h and the camera button,
// which swaps the chase and aerial views as the bus's camera button does.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Enums.h"

namespace engine {
class Label;
}

namespace game {

class CameraManager;
class MotorBikeController;

class MotorBikeDisplay : public engine::Component {
 public:
  MotorBikeController* bike = nullptr;
  engine::Label* speedText = nullptr;
  CameraManager* cameras = nullptr;
  CameraState cameraState = CameraState::DriverView;

  // The camera button: the next view, with the button's click and pulse.
  void NextCamera();

  void OnFrame() override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;
};

}  // namespace game
