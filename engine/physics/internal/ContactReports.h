// Contacts gathered during a physics step and their dispatch to the hooks
// after it: trigger enter/stay/exit once per collider pair, collision enter
// once per pair of bodies (engine .cpp files only).
#pragma once

#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class PhysicsLayers;

class ContactReports {
 public:
  // Reads the touching pairs off Bullet's manifolds (after a step).
  void Gather(btDispatcher& dispatcher, const PhysicsLayers& layers);
  // Calls the hooks for what changed since the last dispatch.
  void Dispatch();

 private:
  struct Pair {
    std::uint64_t a = 0, b = 0;  // join orders of the two colliders, a < b
    Ref<Collider> colliderA, colliderB;
    bool trigger = false;
    // The touching bodies (a collider's rigid body, or the collider itself when static):
    // a collision is reported once per body pair, however many of their parts touch.
    std::uintptr_t actorA = 0, actorB = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normalOnA{0.0f};  // from B towards A
    glm::vec3 velocityBMinusA{0.0f};
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
  };
  struct BodyContact {
    std::uintptr_t a, b;
    int stepsApart;
  };
  std::vector<Pair> current_;
  std::vector<Pair> previous_;
  // Body pairs in contact, kept for a few steps after they part so that a
  // bounce against a wall is one collision, not a burst of them.
  std::vector<BodyContact> bodyContacts_;
  bool gathered_ = false;
};

}  // namespace engine
