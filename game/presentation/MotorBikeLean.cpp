#include "game/presentation/MotorBikeLean.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"

namespace game {
namespace {
constexpr float kGravity = 9.81f;
}

void MotorBikeLean::OnLateFrame() {
  if (!body) return;
  const engine::Transform& bike = transform();
  const float forwardSpeed = glm::dot(body->velocity(), bike.forward());
  // Turning right is a positive turn rate about +Y, pulling to the right.
  const float sideways = forwardSpeed * body->angularVelocity().y;
  const float target = std::clamp(glm::degrees(std::atan(sideways / kGravity)), -maxLean, maxLean);
  const float dt = static_cast<float>(engine().time().deltaTime);
  lean_ += (target - lean_) * std::clamp(sharpness * dt, 0.0f, 1.0f);

  // Leaning right turns the bike about its forward axis the negative way.
  const glm::quat local = glm::angleAxis(glm::radians(-lean_), glm::vec3(0, 0, 1));
  if (leanRoot) leanRoot->localRotation = local;
  const glm::vec3 pivot = bike.position();
  const glm::quat world = bike.rotation() * local * glm::inverse(bike.rotation());
  for (engine::Transform* wheel : wheelMeshes) {
    if (!wheel) continue;
    wheel->SetPositionAndRotation(pivot + world * (wheel->position() - pivot), world * wheel->rotation());
  }
}

}  // namespace game
