// A fuel station's trigger volume: a bus tank standing inside it refills.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class FuelStation : public engine::Component {
 public:
  std::string m_BusTag = "Fuel_Tank";

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
