/*
 * Moves the rig after its target each late frame, easing position and look point separately, or
 * jumping when too far away. Without a target it stays put.
 */
#include "engine/render/FollowCamera.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"

namespace engine {

void FollowCamera::Snap() {
  SceneObject* t = target.get();
  if (!t) return;
  transform().SetPosition(t->transform().TransformPoint(offset));
  look_ = t->transform().TransformPoint(lookAt);
  transform().LookAt(look_);
}

void FollowCamera::OnFirstFrame() {
  // Seeds the look point even when not snapping, so a trailing look doesn't start from the world
  // origin.
  if (SceneObject* t = target.get()) look_ = t->transform().TransformPoint(lookAt);
  if (snapOnFirstFrame) Snap();
}

void FollowCamera::OnLateFrame() {
  SceneObject* t = target.get();
  if (!t) return;
  const float dt = static_cast<float>(engine().time().deltaTime);
  const glm::vec3 goal = t->transform().TransformPoint(offset);
  const glm::vec3 here = transform().position();
  if (snapDistance > 0 && glm::length(goal - here) > snapDistance) {
    Snap();
    return;
  }
  // Exponential easing keeps the pace independent of frame rate: sharpness 4 over 0.1 s closes
  // about 33% of the gap.
  const float k = 1.0f - std::exp(-positionSharpness * dt);
  transform().SetPosition(here + (goal - here) * k);
  const glm::vec3 wanted = t->transform().TransformPoint(lookAt);
  const float l = lookSharpness > 0 ? 1.0f - std::exp(-lookSharpness * dt) : 1.0f;
  look_ += (wanted - look_) * l;
  transform().LookAt(look_);
}

}  // namespace engine
