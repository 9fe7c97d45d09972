// Lights the gear shifter's label of the gear in use, so the driver can see
// which gear the swipe selected.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {
class Image;
}

namespace game {

class GearLamps : public engine::Component {
 public:
  struct Lamp {
    std::string gear;  // "Parking", "Reverse", "Neutral", "Drive"
    engine::Image* image = nullptr;
  };
  std::vector<Lamp> lamps;
  engine::Color litColor{0.98f, 0.72f, 0.10f, 1.0f};
  engine::Color darkColor{0.16f, 0.18f, 0.22f, 0.9f};

  void OnEnable() override;
  void OnDisable() override;
  void Show(const std::string& gear);
};

}  // namespace game
