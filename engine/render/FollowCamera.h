// A camera rig that follows a target from behind: it eases towards a point
// set in the target's own frame and looks at another, so the view swings
// smoothly round corners instead of snapping.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class FollowCamera : public Component {
 public:
  Ref<SceneObject> target;
  glm::vec3 offset{0.0f, 4.5f, -13.0f};     // where to stand, in the target's frame
  glm::vec3 lookAt{0.0f, 1.8f, 6.0f};       // where to look, in the target's frame
  float positionSharpness = 4.0f;            // 1/s; higher follows more tightly
  float lookSharpness = 0.0f;                // 1/s; 0 looks straight at the point, else the look trails it
  float snapDistance = 40.0f;                // farther from its place than this (a teleport), it jumps there
  bool snapOnFirstFrame = true;

  // Puts the rig at its place behind the target at once.
  void Snap();
  void OnFirstFrame() override;
  void OnLateFrame() override;

 private:
  glm::vec3 look_{0.0f};  // the point looked at now
};

}  // namespace engine
