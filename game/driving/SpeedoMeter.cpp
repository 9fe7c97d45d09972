/*
 * Shows the speeds raised by the bus while enabled, converting m/s to whole km/h for needle and
 * readout alike.
 */
#include "game/driving/SpeedoMeter.h"

#include "game/driving/BusController.h"

#include <algorithm>
#include <string>

#include "engine/core/Rounding.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIElement.h"

namespace game {

void SpeedoMeter::OnEnable() {
  BusController::SpeedMonitor.Add(this, [this](float v) { SpeedDisplay(v); });
}

void SpeedoMeter::OnDisable() { BusController::SpeedMonitor.Remove(this); }

void SpeedoMeter::SpeedDisplay(float _speed) {
  // The product stays a float, as the bus reports it, before halves go to even.
  const float product = _speed * 3.6f;
  const int kmh = engine::RoundToInt(product);
  if (m_Needle) {
    // Only the needle is limited to the dial; the text shows the full number. With the defaults,
    // 60 km/h gives a share of 0.5 and an angle of 0, and 150 km/h rests at 90.
    const float share = maxSpeed > 0 ? std::clamp(static_cast<float>(kmh) / maxSpeed, 0.0f, 1.0f) : 0.0f;
    const float angle = minAngle + (maxAngle - minAngle) * share;
    m_Needle->transform().SetRotation(engine::EulerToQuat({0.0f, 0.0f, angle}));
  }
  if (speedtext) speedtext->text = std::to_string(kmh);
}

}  // namespace game
