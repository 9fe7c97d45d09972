// What the physics world keeps per collider and per body, and the owner
// record every Bullet collision object points at (engine .cpp files only).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/internal/PhysicsShape.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
class PhysicsWheel;
struct PhysicsBodyEntry;
struct StaticBatch;
struct VehicleRig;

// The user pointer of every btCollisionObject: which collider (null for a
// body's compound, whose parts are found by child index), which body, which object.
struct OwnerRecord {
  Collider* collider = nullptr;
  RigidBody* rigidbody = nullptr;
  SceneObject* object = nullptr;
  PhysicsBodyEntry* body = nullptr;  // set for a compound and for triggers that follow a body
  StaticBatch* batch = nullptr;      // set for a batch of fixed colliders, found by child index
  bool trigger = false;
  bool meetsTriggers = false;  // a trigger under a body that meets others flagged the same
  int layer = 0;  // read when the object joined
};

// Where a collider sits in the Bullet world.
enum class ColliderMode {
  None,      // not placed (yet), or left out (a mesh under a body)
  Static,    // its own fixed collision object (meshes)
  Batched,   // a child of a fixed compound shared with the fixed colliders near it
  Part,      // a child of its body's compound shape
  Follower,  // a trigger under a body: its own object moved with the body
};

struct PhysicsColliderEntry {
  Collider* collider = nullptr;  // null once the collider left (entry freed at the next sync)
  OwnerRecord record;
  std::unique_ptr<PhysicsShape> shape;
  std::unique_ptr<btCollisionObject> object;  // Static and Follower
  ColliderMode mode = ColliderMode::None;
  PhysicsBodyEntry* body = nullptr;  // Part and Follower
  StaticBatch* batch = nullptr;      // Batched
  btTransform local = btTransform::getIdentity();  // pose in the body's centre-of-mass frame; world pose when batched
  int childIndex = -1;
  bool trigger = false;
  bool placedOnce = false;  // shape built
  bool placed = false;      // placement decided for placedFor (may be None)
  PhysicsBodyEntry* placedFor = nullptr;
  std::uint64_t serial = 0;  // creation order: changed colliders are placed in it
  size_t index = 0;          // in the world's list of entries
  bool queued = false;       // waiting in the list of changed colliders
};

// Fixed colliders of one area, trigger kind, layer and surface as one Bullet object: Bullet
// walks every collision object each step, so a city of thousands of boxes costs as a few hundred.
struct StaticBatch {
  OwnerRecord record;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionObject> object;
  std::vector<PhysicsColliderEntry*> parts;  // by compound child index
  bool inWorld = false;
};

struct PhysicsBodyEntry {
  RigidBody* body = nullptr;  // null once the body left (entry freed at the next sync)
  OwnerRecord record;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rb;
  std::vector<PhysicsColliderEntry*> parts;      // by compound child index
  std::vector<PhysicsColliderEntry*> followers;  // triggers moved with the body
  std::vector<PhysicsColliderEntry*> placedHere; // every entry placed for this body (parts, followers, left-out meshes)
  std::vector<PhysicsWheel*> wheels;
  std::unique_ptr<VehicleRig> vehicle;
  glm::vec3 com{0.0f};  // centre of mass in the object's frame (metres)
  glm::vec3 lastPosition{0.0f};  // the object's pose as written after the last step
  glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool dirty = true;         // compound, mass or kind needs rebuilding
  bool wheelsDirty = false;  // the vehicle needs rebuilding
  bool inWorld = false;
  // What the last rebuild used, to notice field changes.
  float builtMass = 0;
  bool builtKinematic = false;
  bool builtHasCom = false;
  glm::vec3 builtCom{0.0f};
  // Velocities before the step, for relative velocities in collision reports.
  btVector3 preLinear{0, 0, 0};
  btVector3 preAngular{0, 0, 0};
  btVector3 preCenter{0, 0, 0};
};

}  // namespace engine
