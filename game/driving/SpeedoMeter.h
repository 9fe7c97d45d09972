// The cluster's speedometer: the bus's speed in whole km/h on a needle and an optional readout.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Label;
class UIElement;
}  // namespace engine

namespace game {

class SpeedoMeter : public engine::Component {
 public:
  engine::Label* speedtext = nullptr;    // numeric readout in km/h; may be empty
  engine::UIElement* m_Needle = nullptr;  // the needle
  float maxSpeed = 120.0f;                // km/h at full deflection
  float minAngle = -90.0f;                // needle angle at 0 km/h, degrees
  float maxAngle = 90.0f;                 // needle angle at maxSpeed, degrees

  // Shows a speed given in m/s.
  void SpeedDisplay(float _speed);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
