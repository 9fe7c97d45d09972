// What OnCollisionEnter reports: the other side of a new contact and where it
// happened. Each side gets its own Collision naming the other.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

struct Collision {
  Collider* collider = nullptr;      // the other collider
  SceneObject* gameObject = nullptr;  // the other collider's object (tag via gameObject->tag())
  RigidBody* rigidbody = nullptr;     // the other side's body, or null when it is static
  glm::vec3 point{0.0f};              // a contact point, world
  glm::vec3 normal{0.0f};             // contact normal, pointing from the other side towards this one
  glm::vec3 relativeVelocity{0.0f};   // the other's velocity minus this one's at the contact, before the step
};

}  // namespace engine
