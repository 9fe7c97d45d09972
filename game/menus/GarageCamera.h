// The garage's stage camera: circles the bus on the stage at a fixed height
// and distance, turned by the player (CameraRotation) or held still.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class GarageCamera : public engine::Component {
 public:
  engine::Transform* target = nullptr;  // the stage spot the bus stands on
  float yaw = 185.0f;     // degrees around the bus, 0 looking along +Z from behind
  float distance = 17.0f;  // m from the spot, across the ground
  float height = 4.5f;     // m above the spot
  float lookHeight = 1.6f;

  // Turns the camera round the bus by degrees (positive: to the right).
  void Turn(float degrees);
  // Puts the camera where yaw, distance and height say.
  void Place();

  void OnEnable() override { Place(); }
  void OnLateFrame() override { Place(); }
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;
};

}  // namespace game
