#include "engine/render/FollowCamera.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

void FollowCamera::Snap() {
  SceneObject* t = target.get();
  if (!t) return;
  transform().SetPosition(t->transform().TransformPoint(offset));
  transform().LookAt(t->transform().TransformPoint(lookAt));
}

void FollowCamera::OnFirstFrame() {
  if (snapOnFirstFrame) Snap();
}

void FollowCamera::OnLateFrame() {
  SceneObject* t = target.get();
  if (!t) return;
  const float dt = static_cast<float>(engine().time().deltaTime);
  const float k = 1.0f - std::exp(-positionSharpness * dt);
  const glm::vec3 here = transform().position();
  transform().SetPosition(here + (t->transform().TransformPoint(offset) - here) * k);
  transform().LookAt(t->transform().TransformPoint(lookAt));
}

}  // namespace engine
