/*
 * Each physics step computes a goal from the car's position and the offset, then moves the camera
 * part of the way there and turns it part of the way towards the car. The first frame must find a
 * car before any following starts, and may take the offset from the scene as placed. A goal beyond
 * the snap distance is jumped to instead. The target's object is tracked through a handle, so one
 * destroyed meanwhile is dropped before its transform is read.
 */
#include "game/presentation/CameraFollow.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"

namespace game {
namespace {

// The rotation that faces dir (+Z forward) with the world's up; identity when dir is straight up or down.
glm::quat LookRotation(glm::vec3 dir) {
  // dir must not be zero, since normalising it would give NaN; the callers test the length first.
  const glm::vec3 f = glm::normalize(dir);
  glm::vec3 r = glm::cross(glm::vec3(0, 1, 0), f);
  if (glm::length(r) < 1e-6f) return glm::quat(1, 0, 0, 0);
  r = glm::normalize(r);
  return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}

}  // namespace

glm::vec3 CameraFollow::Goal() const {
  if (!carTransform) return transform().position();
  if (!turnWithCar) return carTransform->position() + offset;
  glm::vec3 ahead = carTransform->forward();
  ahead.y = 0;
  // A car pointing straight up or down has no heading on the ground, so world +Z stands in.
  if (glm::length(ahead) < 1e-4f) ahead = {0, 0, 1};
  ahead = glm::normalize(ahead);
  // The heading turned a quarter about the vertical: ahead (1, 0, 0) gives right (0, 0, -1).
  const glm::vec3 right{ahead.z, 0, -ahead.x};
  return carTransform->position() + right * offset.x + glm::vec3(0, offset.y, 0) + ahead * offset.z;
}

void CameraFollow::OnFirstFrame() {
  if (!carTransform) return;
  initialCameraPosition_ = transform().position();
  initialCarPosition_ = carTransform->position();
  if (takeOffsetOnFirstFrame) offset = initialCameraPosition_ - initialCarPosition_;
  started_ = true;
}

void CameraFollow::OnPhysicsStep() {
  // A new target is remembered by handle; the same one gone since reads null and is let go.
  if (carTransform != watched_) {
    watched_ = carTransform;
    watchedObject_ = carTransform ? &carTransform->object() : nullptr;
  } else if (carTransform && !watchedObject_) {
    carTransform = nullptr;
    watched_ = nullptr;
  }
  if (!started_ || !carTransform) return;
  const float dt = static_cast<float>(engine().time().deltaTime);
  const glm::vec3 car = carTransform->position();
  const glm::vec3 goal = Goal();
  if (snapDistance > 0 && glm::length(goal - transform().position()) > snapDistance) {
    transform().SetPosition(goal);
    // When the goal lies on the car there is no direction to look in, so the old rotation stays.
    if (glm::length(car - goal) > 1e-4f) transform().SetPositionAndRotation(goal, LookRotation(car - goal));
    return;
  }
  const glm::vec3 here = transform().position();
  const glm::vec3 toCar = car - here;
  glm::quat rotation = transform().rotation();
  if (glm::length(toCar) > 1e-4f) {
    const glm::quat look = LookRotation(toCar);
    // The clamp keeps a long step from overshooting. At speed 5 a 0.02 s step blends in a tenth of
    // the turn.
    const float k = std::clamp(lookSpeed * dt, 0.0f, 1.0f);
    // Normalised linear blend; take the short way round.
    const glm::quat target = glm::dot(rotation, look) < 0 ? -look : look;
    rotation = glm::normalize(rotation * (1.0f - k) + target * k);
  }
  const float m = std::clamp(followSpeed * dt, 0.0f, 1.0f);
  transform().SetPositionAndRotation(here + (goal - here) * m, rotation);
}

}  // namespace game
