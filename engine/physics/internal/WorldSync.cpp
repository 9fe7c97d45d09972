// Keeping Bullet in step with the components: placing colliders, building
// bodies and vehicles, dropping what left, and the pair filter.
#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"
#include "engine/physics/internal/VehicleRig.h"
#include "engine/services/Log.h"

namespace engine {

using physics_internal::MakeTransform;
using physics_internal::ToBt;
using physics_internal::ToGlm;

namespace {

// Passed as both group and mask. With all bits set, a group and mask test turns nothing away, so
// the choice of pairs is left to PairFilter.
constexpr int kAllGroups = -1;
constexpr float kBatchCell = 128.0f;  // metres: fixed colliders are batched per square of this size

// Removes all elements equal to x, keeps the order of the rest and does nothing when x is absent.
// Unplace relies on that when it tries both the parts and the followers of a body.
template <class T>
void Erase(std::vector<T>& v, const T& x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

}  // namespace

// The search starts at the object itself and goes up through the parents. A RigidBody that is not
// in the world is passed over, so a body further up can still be found. Null means nothing above
// carries the object; its collider is then fixed.
PhysicsBodyEntry* PhysicsWorld::Impl::FindBody(const SceneObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (RigidBody* rb = t->object().GetComponent<RigidBody>(); rb && rb->inWorld()) return rb->entry_;
  return nullptr;
}

bool PairFilter::Wanted(const OwnerRecord& a, const OwnerRecord& b, const PhysicsLayers& layers) {
  // The null check matters: two fixed colliders both have a null body, and that must not count as
  // sharing one.
  if (a.body && a.body == b.body) return false;
  // Two triggers meet only when both ask for it and both are under a body. Place sets
  // meetsTriggers only under these conditions, and a batch's record has no body.
  if (a.trigger && b.trigger)
    return a.meetsTriggers && b.meetsTriggers && a.body && b.body && layers.LayersCollide(a.layer, b.layer);
  // A trigger and a solid need just one body between them, and a kinematic one will do. Two solids
  // need a body that is not kinematic, since otherwise neither could be pushed.
  if (a.trigger || b.trigger) {
    if (!a.body && !b.body) return false;
  } else {
    // Reads the state the body was last built with, not the component's field, so the answer
    // matches what Bullet holds until RebuildBody runs.
    const bool dynA = a.body && !a.body->builtKinematic;
    const bool dynB = b.body && !b.body->builtKinematic;
    if (!dynA && !dynB) return false;
  }
  return layers.LayersCollide(a.layer, b.layer);
}

// User pointers are cast without a check, so an object put in this world must carry either an
// OwnerRecord or null.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  const auto* r0 = o0 ? static_cast<const OwnerRecord*>(o0->getUserPointer()) : nullptr;
  const auto* r1 = o1 ? static_cast<const OwnerRecord*>(o1->getUserPointer()) : nullptr;
  if (!r0 || !r1) return false;  // query shapes and strangers never pair
  return Wanted(*r0, *r1, layers_);
}

// The centre goes through the object's transform, but the pose itself carries only position and
// rotation. Scale is already in the shape, which Place creates from lossyScale.
btTransform PhysicsWorld::Impl::ColliderWorldPose(const Collider& c) {
  const Transform& t = c.transform();
  return MakeTransform(t.TransformPoint(c.center), t.rotation());
}

// A record names its collider directly (static meshes and followers), or a batch or body whose
// parts list runs parallel to the compound's children. That parallel order is what makes
// childIndex usable here.
Collider* PhysicsWorld::Impl::Resolve(const btCollisionObject* object, int childIndex) {
  const auto* r = object ? static_cast<const OwnerRecord*>(object->getUserPointer()) : nullptr;
  if (!r) return nullptr;
  if (r->collider) return r->collider;
  if (r->batch) {
    const auto& parts = r->batch->parts;
    return childIndex >= 0 && static_cast<size_t>(childIndex) < parts.size() ? parts[static_cast<size_t>(childIndex)]->collider
                                                                            : nullptr;
  }
  if (!r->body) return nullptr;
  const auto& parts = r->body->parts;
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < parts.size()) return parts[static_cast<size_t>(childIndex)]->collider;
  // An index that fits no part is still unambiguous when the body has a single part; with more
  // parts the answer is null.
  return parts.size() == 1 ? parts[0]->collider : nullptr;
}

Bounds PhysicsWorld::Impl::EntryBoundsOf(const PhysicsColliderEntry& e) {
  btVector3 lo, hi;
  // A part's local pose is relative to the body's centre of mass, so it is combined with the
  // body's current pose. A batched entry's local is already a world pose, because the batch object
  // stays at the identity. An entry that is not placed gives default bounds.
  if (e.mode == ColliderMode::Part && e.body && e.body->rb)
    e.shape->shape->getAabb(e.body->rb->getWorldTransform() * e.local, lo, hi);
  else if (e.mode == ColliderMode::Batched)
    e.shape->shape->getAabb(e.local, lo, hi);
  else if (e.object)
    e.shape->shape->getAabb(e.object->getWorldTransform(), lo, hi);
  else
    return {};
  return {ToGlm(lo), ToGlm(hi)};
}

void PhysicsWorld::Impl::Warn(const char* text) const {
  if (log) log->Warning(text);
}

void PhysicsWorld::Impl::QueueCollider(PhysicsColliderEntry& e) {
  topologyDirty = true;
  // The flag keeps an entry from being listed twice. PlaceColliders removes a departed entry by
  // its index, so a second visit would remove whichever entry had taken that slot.
  if (e.queued) return;
  e.queued = true;
  changedColliders.push_back(&e);
}

void PhysicsWorld::Impl::QueueWheel(PhysicsWheel& w) {
  topologyDirty = true;
  if (w.queued_) return;
  w.queued_ = true;
  changedWheels.push_back(&w);
}

void PhysicsWorld::Impl::Sync() {
  if (layersVersion != owner.layers().version()) {
    layersVersion = owner.layers().version();
    RefilterAllPairs();
  }
  // Compares the fields with the values of the last build, because the components do not report
  // these changes. A body already marked dirty needs no comparison.
  for (auto& b : bodies) {
    if (!b->body || b->dirty) continue;
    const RigidBody& rb = *b->body;
    if (rb.mass != b->builtMass || rb.isKinematic != b->builtKinematic || rb.centerOfMass.has_value() != b->builtHasCom ||
        (rb.centerOfMass && *rb.centerOfMass != b->builtCom))
      b->dirty = true;
  }
  // Entries of colliders that left, freed once no compound holds their shapes.
  std::vector<std::unique_ptr<PhysicsColliderEntry>> left;
  // The order matters: dropping and joining bodies both queue colliders and wheels, which the two
  // passes after them then place. Departed bodies go first so that FindBody and the queues no
  // longer lead to their entries.
  if (topologyDirty) {
    DropLeftBodies();
    QueueJoinedBodies();
    PlaceColliders(left);
    AssignWheels();
  }
  // The body comes before its vehicle: RebuildBody sets wheelsDirty, and the wheels' connection
  // points need the new centre of mass and the rigid body.
  for (auto& b : bodies) {
    if (b->dirty) RebuildBody(*b);
    if (b->wheelsDirty) RebuildVehicle(*b);
  }
  // Cleared last because the passes above queue work themselves, which sets the flag again.
  topologyDirty = false;
}

// With nothing queued and the layers unchanged this costs two comparisons. Otherwise it runs the
// whole Sync, body field changes included, and closes the ray group, whose candidates may point at
// objects that are gone.
bool PhysicsWorld::Impl::SyncForQuery() {
  if (!topologyDirty && layersVersion == owner.layers().version()) return false;
  Sync();
  rayGroup.open = false;
  return true;
}

// An entry whose body pointer is null has left. Everything that refers to it is detached here
// before the last line frees it.
void PhysicsWorld::Impl::DropLeftBodies() {
  if (!bodiesLeft) return;
  bodiesLeft = false;
  for (auto& b : bodies) {
    if (b->body) continue;
    // What was placed for it is placed again: under a body further up, or fixed.
    for (PhysicsColliderEntry* e : std::vector<PhysicsColliderEntry*>(b->placedHere)) {
      // Unplace erases the entry from placedHere, which is why the loop runs over a copy.
      Unplace(*e);
      QueueCollider(*e);
    }
    for (PhysicsWheel* w : b->wheels) {
      // Cleared now so that AssignWheels does not reach for the old body's wheel list after the
      // entry is freed.
      w->body_ = nullptr;
      w->inWorld_ = false;
      QueueWheel(*w);
    }
    b->wheels.clear();
    if (b->inWorld) world.removeRigidBody(b->rb.get());
    b->inWorld = false;
    // A body can join and leave between two syncs; QueueJoinedBodies would then read a freed
    // entry.
    std::erase(joinedBodies, b.get());
  }
  bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [](const auto& b) { return !b->body; }), bodies.end());
}

// Colliders that belong to a nearer body further down are queued too, but PlaceColliders finds
// their body unchanged and leaves them alone.
void PhysicsWorld::Impl::QueueJoinedBodies() {
  // A new body takes over the colliders and wheels below it that are already in the world.
  for (PhysicsBodyEntry* b : joinedBodies) {
    if (!b->body) continue;
    const SceneObject& root = b->body->object();
    for (Collider* c : root.GetComponentsInChildren<Collider>(true))
      if (c->entry_) QueueCollider(*c->entry_);
    for (PhysicsWheel* w : root.GetComponentsInChildren<PhysicsWheel>(true))
      if (w->registered_) QueueWheel(*w);
  }
  joinedBodies.clear();
}

void PhysicsWorld::Impl::PlaceColliders(std::vector<std::unique_ptr<PhysicsColliderEntry>>& left) {
  std::vector<PhysicsColliderEntry*> changed;
  // The list is taken over whole and its emptied storage handed back at the end. That last swap
  // discards whatever was queued meanwhile, so nothing in the loop may call QueueCollider.
  changed.swap(changedColliders);
  // In creation order, so a body's parts are in the order they were added whatever changed them.
  std::sort(changed.begin(), changed.end(),
            [](const PhysicsColliderEntry* a, const PhysicsColliderEntry* b) { return a->serial < b->serial; });
  for (PhysicsColliderEntry* e : changed) {
    e->queued = false;
    if (!e->collider) {
      Unplace(*e);
      // Swap it out of the list of entries; kept alive until the bodies are rebuilt.
      const size_t i = e->index;
      // The last entry fills the gap. With five entries and index 1 leaving, entry 4 moves to slot
      // 1 and its index becomes 1. When the last one leaves, only the pop is needed.
      left.push_back(std::move(colliders[i]));
      if (i + 1 < colliders.size()) {
        colliders[i] = std::move(colliders.back());
        colliders[i]->index = i;
      }
      colliders.pop_back();
      continue;
    }
    PhysicsBodyEntry* want = FindBody(e->collider->object());
    // Null is a valid answer for a fixed collider, so the placed flag is needed to tell "placed as
    // fixed" from "not placed yet".
    if (e->placed && want == e->placedFor) continue;
    Unplace(*e);
    Place(*e, want);
  }
  changed.clear();
  changedColliders.swap(changed);  // keeps the storage for the next change
}

void PhysicsWorld::Impl::AssignWheels() {
  std::vector<PhysicsWheel*> changed;
  changed.swap(changedWheels);
  for (PhysicsWheel* w : changed) {
    w->queued_ = false;
    PhysicsBodyEntry* b = FindBody(w->object());
    // Unlike a collider, a wheel has no place in the world without a body.
    w->inWorld_ = b != nullptr;
    if (b == w->body_) continue;
    if (w->body_) {
      std::erase(w->body_->wheels, w);
      // The old body needs a new vehicle as well, since a wheel's position in this list is also
      // its index in the Bullet vehicle.
      w->body_->wheelsDirty = true;
    }
    w->body_ = b;
    if (!b) continue;
    // The vehicle's wheels stay in the order they joined.
    auto at = std::upper_bound(b->wheels.begin(), b->wheels.end(), w,
                               [](const PhysicsWheel* x, const PhysicsWheel* y) { return x->order_ < y->order_; });
    b->wheels.insert(at, w);
    b->wheelsDirty = true;
  }
  changed.clear();
  changedWheels.swap(changed);
}

// Undoes whichever mode Place chose and returns the entry to None, keeping its shape for the next
// placement. An entry that is not placed passes through unharmed. The world holds raw pointers, so
// an object is removed from it before being freed.
void PhysicsWorld::Impl::Unplace(PhysicsColliderEntry& e) {
  if (e.mode == ColliderMode::Batched) Unbatch(e);
  if (e.object) {
    world.removeCollisionObject(e.object.get());
    e.object.reset();
  }
  if (e.body) {
    Erase(e.body->parts, &e);
    Erase(e.body->followers, &e);
    // Only a part's shape sits in the body's compound; a follower has its own object, so the body
    // need not be rebuilt when it goes.
    if (e.mode == ColliderMode::Part) e.body->dirty = true;
  }
  // Separate from e.body, because a collider left out under a body has placedFor set but no body.
  if (e.placedFor) Erase(e.placedFor->placedHere, &e);
  e.body = nullptr;
  e.mode = ColliderMode::None;
  e.placed = false;
  e.placedFor = nullptr;
}

// Under a body, a solid becomes a part of its compound and a trigger a follower with its own
// object. Without a body, meshes get a static object each and other shapes join a batch. A
// collider without a usable shape, or a mesh under a body, counts as placed with mode None, so it
// is not tried again while its body stays the same.
void PhysicsWorld::Impl::Place(PhysicsColliderEntry& e, PhysicsBodyEntry* body) {
  Collider& c = *e.collider;
  e.placed = true;
  e.placedFor = body;
  if (body) body->placedHere.push_back(&e);
  // Shape and trigger kind are settled at the first placement. Moving to another body later reuses
  // them, even if the scale or isTrigger has changed since.
  if (!e.placedOnce) {
    e.placedOnce = true;
    e.trigger = c.isTrigger;
    e.shape = c.CreateShape(c.transform().lossyScale());
    if (!e.shape) Warn(("Collider on " + c.object().Path() + " has no usable shape; it is left out").c_str());
  }
  if (!e.shape) return;
  // The record must be complete before the object enters the world, because the pair filter reads
  // it through the user pointer.
  e.record.collider = &c;
  e.record.object = &c.object();
  e.record.trigger = e.trigger;
  e.record.meetsTriggers = e.trigger && body && c.meetsTriggers;
  e.record.layer = PhysicsLayers::Clamp(c.object().layer());
  e.record.rigidbody = body ? body->body : nullptr;
  e.record.body = body;
  if (body && !e.trigger) {
    if (e.shape->staticOnly) {
      Warn(("Mesh collider on " + c.object().Path() + " is under a RigidBody; meshes are static only, it is left out").c_str());
      return;
    }
    e.mode = ColliderMode::Part;
    e.body = body;
    body->parts.push_back(&e);
    body->dirty = true;
    return;
  }
  e.object = std::make_unique<btCollisionObject>();
  e.object->setCollisionShape(e.shape->shape.get());
  e.object->setWorldTransform(ColliderWorldPose(c));
  e.object->setUserPointer(&e.record);
  e.object->setFriction(c.friction);
  e.object->setRestitution(c.bounciness);
  int flags = e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (body) {
    e.mode = ColliderMode::Follower;
    e.body = body;
    body->followers.push_back(&e);
    body->dirty = true;  // works out the follower's offset
    e.object->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    e.object->setActivationState(DISABLE_DEACTIVATION);
  } else if (!e.shape->staticOnly) {
    // A batch has one object for all its colliders, so the one made above is not needed.
    e.object.reset();
    Batch(e);
    return;
  } else {
    e.mode = ColliderMode::Static;
    e.object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    e.object->setActivationState(ISLAND_SLEEPING);
  }
  world.addCollisionObject(e.object.get(), kAllGroups, kAllGroups);
}

void PhysicsWorld::Impl::Batch(PhysicsColliderEntry& e) {
  const Collider& c = *e.collider;
  const btTransform pose = ColliderWorldPose(c);
  const btVector3& at = pose.getOrigin();
  // Floor keeps the cells equally wide across zero: x = 300 gives 2 and z = -10 gives -1, where a
  // plain cast would give 0. Friction and bounciness are in the key because a collision object has
  // just one value of each.
  const BatchKey key{static_cast<int>(std::floor(at.x() / kBatchCell)), static_cast<int>(std::floor(at.z() / kBatchCell)),
                     e.trigger, e.record.layer, c.friction, c.bounciness};
  std::unique_ptr<StaticBatch>& slot = batches[key];
  if (!slot) {
    slot = std::make_unique<StaticBatch>();
    StaticBatch& b = *slot;
    // True asks for a tree over the children, so a ray need not test each of them.
    b.compound = std::make_unique<btCompoundShape>(true);
    b.object = std::make_unique<btCollisionObject>();
    b.object->setCollisionShape(b.compound.get());
    b.object->setUserPointer(&b.record);
    b.object->setFriction(c.friction);
    b.object->setRestitution(c.bounciness);
    b.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    b.object->setActivationState(ISLAND_SLEEPING);
    b.record.batch = &b;
    b.record.trigger = e.trigger;
    b.record.layer = e.record.layer;
  }
  StaticBatch& b = *slot;
  e.mode = ColliderMode::Batched;
  e.batch = &b;
  e.local = pose;
  // Taken before the push, so it equals the index addChildShape is about to use. Resolve and
  // Unbatch depend on the two lists staying parallel.
  e.childIndex = static_cast<int>(b.parts.size());
  b.parts.push_back(&e);
  b.compound->addChildShape(pose, e.shape->shape.get());
  // The compound's bounds have changed, so the broadphase must be told. A new batch joins the
  // world only now, when it has a child to take bounds from.
  if (b.inWorld) {
    world.updateSingleAabb(b.object.get());
  } else {
    world.addCollisionObject(b.object.get(), kAllGroups, kAllGroups);
    b.inWorld = true;
  }
}

void PhysicsWorld::Impl::Unbatch(PhysicsColliderEntry& e) {
  StaticBatch* b = e.batch;
  e.batch = nullptr;
  if (!b) return;
  // Bullet fills the gap with the last child; the parts list does the same.
  const auto i = static_cast<size_t>(e.childIndex);
  // With four parts and index 1 leaving, child 3 moves to 1 in both lists and its childIndex
  // becomes 1. If the entry is itself the last, that write lands on it, so its own index is reset
  // to -1 only afterwards.
  b->compound->removeChildShapeByIndex(e.childIndex);
  b->parts[i] = b->parts.back();
  b->parts[i]->childIndex = e.childIndex;
  b->parts.pop_back();
  e.childIndex = -1;
  if (!b->parts.empty()) {
    world.updateSingleAabb(b->object.get());
    return;
  }
  world.removeCollisionObject(b->object.get());
  // Found by pointer, because the key cannot be worked out again: the collider may be gone or its
  // friction changed.
  for (auto it = batches.begin(); it != batches.end(); ++it)
    if (it->second.get() == b) {
      batches.erase(it);
      break;
    }
}

// The collider stays in its batch even when it moves into another cell; the cell is chosen only at
// placement. Both the compound's bounds and the broadphase box are refreshed.
void PhysicsWorld::Impl::MoveBatched(PhysicsColliderEntry& e) {
  if (!e.batch || e.childIndex < 0) return;
  e.local = ColliderWorldPose(*e.collider);
  e.batch->compound->updateChildTransform(e.childIndex, e.local, true);
  world.updateSingleAabb(e.batch->object.get());
}

// Builds a new compound around the centre of mass, then creates the rigid body or gives the
// existing one the new shape. It is taken out of the world meanwhile, so its pairs are filtered
// again under the new state.
void PhysicsWorld::Impl::RebuildBody(PhysicsBodyEntry& b) {
  RigidBody& body = *b.body;
  const Transform& t = body.transform();
  const glm::vec3 pos = t.position();
  const glm::quat rot = t.rotation();
  const glm::quat inv = glm::inverse(rot);
  // A first build starts from the component's velocities; later ones carry on with Bullet's, so a
  // rebuild does not stop a moving body.
  btVector3 linear = ToBt(body.velocity_), angular = ToBt(body.angularVelocity_);
  if (b.rb) {
    linear = b.rb->getLinearVelocity();
    angular = b.rb->getAngularVelocity();
  }
  if (b.inWorld) {
    world.removeRigidBody(b.rb.get());
    b.inWorld = false;
  }
  b.wheelsDirty = true;  // connection points are relative to the centre of mass

  // Each part's pose in the object's (unscaled) frame, then about the centre of mass.
  auto relative = [&](const Collider& c) {
    const btTransform w = ColliderWorldPose(c);
    return MakeTransform(inv * (ToGlm(w.getOrigin()) - pos), inv * ToGlm(w.getRotation()));
  };
  glm::vec3 centroid(0.0f);
  float volume = 0, friction = 0, bounce = 0;
  std::vector<btTransform> rel;
  rel.reserve(b.parts.size());
  for (PhysicsColliderEntry* e : b.parts) {
    rel.push_back(relative(*e->collider));
    // The minimum lets a shape without volume still count and keeps the sum above zero.
    const float v = std::max(e->shape->volume, 1e-6f);
    centroid += ToGlm(rel.back().getOrigin()) * v;
    volume += v;
    friction += e->collider->friction;
    bounce += e->collider->bounciness;
  }
  const size_t n = b.parts.size();
  // A centre set on the component wins; otherwise it is the volume-weighted mean. Volumes 3 at
  // height 0 and 1 at height 4 give height 1, so the parts end up at -1 and 3. Without parts it is
  // the object's origin.
  b.com = body.centerOfMass ? *body.centerOfMass : (volume > 0 ? centroid / volume : glm::vec3(0.0f));
  const btVector3 com = ToBt(b.com);
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(n));
  for (size_t i = 0; i < n; ++i) {
    btTransform local = rel[i];
    local.setOrigin(local.getOrigin() - com);
    b.parts[i]->local = local;
    b.parts[i]->childIndex = static_cast<int>(i);
    compound->addChildShape(local, b.parts[i]->shape->shape.get());
  }
  for (PhysicsColliderEntry* e : b.followers) {
    btTransform local = relative(*e->collider);
    local.setOrigin(local.getOrigin() - com);
    e->local = local;
  }

  const bool kinematic = body.isKinematic;
  // Zero mass is how Bullet marks a body that forces do not move.
  const float mass = kinematic ? 0.0f : std::max(body.mass, 1e-3f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    if (n > 0) compound->calculateLocalInertia(mass, inertia);
    // Written as a negated comparison so that NaN is replaced too. A solid ball of radius 0.5 has
    // 0.4 * 0.25 = 0.1 times its mass.
    for (int k = 0; k < 3; ++k)
      if (!(inertia[k] > 1e-6f)) inertia[k] = 0.1f * mass;  // no solid parts: a small ball
  }
  if (!b.rb) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
    b.rb = std::make_unique<btRigidBody>(info);
  } else {
    b.rb->setCollisionShape(compound.get());
    b.rb->setMassProps(mass, inertia);
  }
  // Frees the old compound, so it must come after the rigid body has been given the new one.
  b.compound = std::move(compound);
  btRigidBody& rb = *b.rb;
  b.record.collider = nullptr;
  b.record.rigidbody = &body;
  b.record.object = &body.object();
  b.record.body = &b;
  b.record.trigger = false;
  // The whole body is filtered by its own object's layer; the layers of its parts play no role in
  // pairing.
  b.record.layer = PhysicsLayers::Clamp(body.object().layer());
  rb.setUserPointer(&b.record);
  rb.setDamping(0, 0);  // our own drag is applied before each step
  // Bullet keeps one friction per object, so the parts are averaged: 0.4 and 0.8 give 0.6.
  rb.setFriction(n ? friction / static_cast<float>(n) : 0.6f);
  rb.setRestitution(n ? bounce / static_cast<float>(n) : 0.0f);
  int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  // Bullet's origin for a body is its centre of mass, not the object's position.
  const btTransform pose = MakeTransform(pos + rot * b.com, rot);
  rb.setWorldTransform(pose);
  // Bullet measures a kinematic body's velocity from this pose, so an old one would show up as a
  // sudden jump.
  rb.setInterpolationWorldTransform(pose);
  rb.updateInertiaTensor();
  rb.setLinearVelocity(kinematic ? btVector3(0, 0, 0) : linear);
  rb.setAngularVelocity(kinematic ? btVector3(0, 0, 0) : angular);
  rb.setInterpolationLinearVelocity(rb.getLinearVelocity());
  rb.setInterpolationAngularVelocity(rb.getAngularVelocity());
  // Forced, because a plain setActivationState does not leave DISABLE_DEACTIVATION, which a body
  // that was kinematic still has.
  rb.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  // Wheeled bodies may sleep only when truly still (Bullet's default would stop a slow roll).
  if (!b.wheels.empty()) rb.setSleepingThresholds(0.05f, 0.05f);
  rb.activate(true);
  // Stores the mass as asked for, not the clamped one. With a mass of 0, storing 0.001 would make
  // Sync see a difference and rebuild the body again and again.
  b.builtMass = body.mass;
  b.builtKinematic = kinematic;
  b.builtHasCom = body.centerOfMass.has_value();
  b.builtCom = body.centerOfMass.value_or(glm::vec3(0.0f));
  world.addRigidBody(&rb, kAllGroups, kAllGroups);
  // Must follow addRigidBody, which gives a dynamic body the world's own gravity.
  rb.setGravity(body.useGravity && !kinematic ? ToBt(owner.gravity()) : btVector3(0, 0, 0));
  b.inWorld = true;
  b.lastPosition = t.position();
  b.lastRotation = t.rotation();
  for (PhysicsColliderEntry* e : b.followers) {
    e->record.rigidbody = &body;
    e->object->setWorldTransform(pose * e->local);
  }
  for (PhysicsColliderEntry* e : b.parts) e->record.rigidbody = &body;
  b.dirty = false;
}

// Ends with no vehicle when the body has no wheels or is not in the world.
void PhysicsWorld::Impl::RebuildVehicle(PhysicsBodyEntry& b) {
  b.wheelsDirty = false;
  b.vehicle.reset();
  if (b.wheels.empty() || !b.rb || !b.inWorld) return;
  // Not a Bullet action: we update it before each step (see BeforeStep).
  b.vehicle = BuildVehicle(world, owner.layers(), b);
  // Repeated from RebuildBody, since wheels can come to a body that is not itself rebuilt.
  b.rb->setSleepingThresholds(0.05f, 0.05f);
  b.rb->activate(true);
}

// The inWorld flags and object pointers stay untouched, so the second half puts back exactly what
// the first took out. This touches everything in the world, so Sync does it only when the layers'
// version changes.
void PhysicsWorld::Impl::RefilterAllPairs() {
  // Cached pairs were admitted under the old matrix: take everything out and put it back.
  for (auto& e : colliders)
    if (e->object) world.removeCollisionObject(e->object.get());
  for (auto& [key, batch] : batches)
    if (batch->inWorld) world.removeCollisionObject(batch->object.get());
  for (auto& b : bodies)
    if (b->inWorld) world.removeRigidBody(b->rb.get());
  for (auto& b : bodies)
    if (b->inWorld) world.addRigidBody(b->rb.get(), kAllGroups, kAllGroups);
  for (auto& e : colliders)
    if (e->object) world.addCollisionObject(e->object.get(), kAllGroups, kAllGroups);
  for (auto& [key, batch] : batches)
    if (batch->inWorld) world.addCollisionObject(batch->object.get(), kAllGroups, kAllGroups);
}

}  // namespace engine
