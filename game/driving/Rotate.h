// Spins its object about its own y axis by half a degree every frame (a display turntable).
#pragma once

#include "engine/core/Component.h"

namespace game {

class Rotate : public engine::Component {
 public:
  void OnFrame() override;
};

}  // namespace game
