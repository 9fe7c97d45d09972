// Contacts gathered during a physics step and their dispatch to the hooks
// after it: trigger enter/stay/exit once per collider pair, collision enter
// once per pair of bodies (engine .cpp files only).
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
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
  using BodyPair = std::pair<std::uintptr_t, std::uintptr_t>;
  struct BodyPairHash {
    size_t operator()(const BodyPair& p) const { return std::hash<std::uintptr_t>{}(p.first * 0x9E3779B97F4A7C15ull ^ p.second); }
  };
  std::vector<Pair> current_;
  std::vector<Pair> previous_;
  // Body pairs in contact, kept for a few steps after they part so that a
  // bounce against a wall is one collision, not a burst of them.
  // Steps apart by body pair: looked up per touching pair, so hundreds of cars stay cheap.
  std::unordered_map<BodyPair, int, BodyPairHash> bodyContacts_;
  bool gathered_ = false;
};

}  // namespace engine
