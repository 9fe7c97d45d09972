// Makes scenery tagged "Crashables" see-through while it stands inside the
// camera's trigger volume, so walls and buildings never hide the bus.
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

namespace game {

class CameraObstacleAvoider : public engine::Component {
 public:
  std::shared_ptr<engine::Material> transparentmat;
  // The material the last obstacle had; one at a time.
  std::shared_ptr<engine::Material> actualMat;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
