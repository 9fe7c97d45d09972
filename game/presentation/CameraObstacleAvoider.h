// Makes scenery tagged "Crashables" see-through while it stands inside the
// camera's trigger volume, so walls and buildings never hide the bus. Given a
// target to watch, it also finds them itself each frame, along the lines of
// sight from its camera to points on the target, and clears them once out of the way.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace game {

class CameraObstacleAvoider : public engine::Component {
 public:
  std::shared_ptr<engine::Material> transparentmat;
  // The material the last obstacle had; one at a time.
  std::shared_ptr<engine::Material> actualMat;
  // What the camera (this object) must keep in view; null watches nothing.
  engine::Ref<engine::SceneObject> target;
  // Points on the target, in its frame, the camera must see.
  std::vector<glm::vec3> targetPoints{{0, 1.5f, 0}, {0, 2.5f, -5}, {0, 2.5f, 5}};

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnLateFrame() override;
  void OnDisable() override;
  // Scenery made see-through by the lines of sight now.
  std::size_t hiddenCount() const { return cleared_.size(); }

 private:
  void Restore(engine::MeshRenderer& renderer, const std::shared_ptr<engine::Material>& original);
  // Renderers cleared by the lines of sight, with the material each had.
  std::map<engine::MeshRenderer*, std::pair<engine::Ref<engine::MeshRenderer>, std::shared_ptr<engine::Material>>> cleared_;
};

}  // namespace game
