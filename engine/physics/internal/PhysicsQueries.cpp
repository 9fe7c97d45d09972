// Ray and sphere queries of the physics world, filtered per collider by
// layer mask and trigger choice.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace engine {

using physics_internal::ToBt;
using physics_internal::ToGlm;

namespace {

constexpr float kFarthestRay = 100000.0f;  // metres; "infinite" rays stop here

// Filters in two stages: MayHit drops whole Bullet objects before any shape test, and Accepts
// decides on the collider that was actually hit.
struct QueryFilter {
  LayerMask mask;
  QueryTriggers triggers;
  bool Accepts(const Collider& c) const {
    return c.inWorld() && !c.object().IsDestroyed() && mask.Has(PhysicsLayers::Clamp(c.object().layer())) &&
           (triggers == QueryTriggers::Collide || !c.isTrigger);
  }
  bool MayHit(const btCollisionObject* o) const {
    const auto* r = static_cast<const OwnerRecord*>(o->getUserPointer());
    if (!r) return false;
    if (r->collider) return Accepts(*r->collider);
    // A batch holds one layer and one trigger kind, so its record can rule out all its parts at
    // once.
    if (r->batch) return mask.Has(r->layer) && (triggers == QueryTriggers::Collide || !r->trigger);
    return r->body != nullptr;  // compound: parts are checked one by one
  }
};

// The ray of a query. Boxes (every batched static and most body parts) are met by
// an exact slab test in the box's frame; other shapes, and a ray starting inside
// a box, go through Bullet's own test. Traffic casts hundreds of these a step,
// and Bullet's convex cast was most of their cost.
class QueryRay : public btBroadphaseRayCallback {
 public:
  QueryRay(const btVector3& from, const btVector3& to, float length, QueryFilter filter, std::vector<RaycastHit>* all)
      : from_(from), to_(to), length_(length), filter_(filter), all_(all) {
    // What the broadphase's box tests read: the unit direction's inverse and the length.
    btVector3 d = to - from;
    m_lambda_max = d.length();
    // A short ray far from the world origin can round to no length at all, and dividing by it
    // would spoil the direction.
    if (m_lambda_max > 0) d /= m_lambda_max;
    for (int i = 0; i < 3; ++i) {
      // An axis the ray does not move along gets a huge inverse instead of a division by zero.
      // Direction (0, -1, 0) gives -1 for Y, and its sign flag tells the box test to enter from
      // the upper bound.
      m_rayDirectionInverse[i] = d[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0;
    }
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // Child -1 stands for the object's own shape; Compound passes real child indices instead.
    if (filter_.MayHit(o)) Shape(o, o->getCollisionShape(), o->getWorldTransform(), -1);
    return true;
  }

  // One object found beforehand, skipped when its box misses the ray.
  void Candidate(btCollisionObject* o) {
    const btBroadphaseProxy* p = o->getBroadphaseHandle();
    // Bullet clears the handle of an object taken out of its world, so one removed after the group
    // was opened is passed over.
    if (!p) return;
    btScalar enter = 0;
    const btVector3 bounds[2] = {p->m_aabbMin, p->m_aabbMax};
    // Skipped only when the ray misses the bounds and does not start inside them either.
    if (!btRayAabb2(from_, m_rayDirectionInverse, m_signs, bounds, enter, 0, m_lambda_max) &&
        !TestPointAgainstAabb2(p->m_aabbMin, p->m_aabbMax, from_))
      return;
    if (filter_.MayHit(o)) Shape(o, o->getCollisionShape(), o->getWorldTransform(), -1);
  }

  RaycastHit best;

 private:
  // Passes Bullet's own results on, with the compound child they were found in.
  struct Forward : btCollisionWorld::RayResultCallback {
    Forward(QueryRay& ray, btCollisionObject* object, int child) : ray_(ray), object_(object), child_(child) {
      m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // precise on very large boxes
      // Starting from the nearest hit so far lets Bullet drop anything farther away.
      m_closestHitFraction = ray.fraction_;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      // The child given by Compound wins, so a triangle index from a mesh within a compound is not
      // taken for a child index.
      const int child = child_ >= 0 ? child_ : r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      const btVector3 n =
          normalInWorldSpace ? r.m_hitNormalLocal : object_->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      // The limit moves in only for a hit that was kept. A collider the filter refuses therefore
      // does not hide what lies behind it.
      if (ray_.Report(object_, child, r.m_hitFraction, n)) m_closestHitFraction = r.m_hitFraction;
      return m_closestHitFraction;
    }
    QueryRay& ray_;
    btCollisionObject* object_;
    int child_;
  };

  void Shape(btCollisionObject* o, const btCollisionShape* shape, const btTransform& pose, int child) {
    // Box returns true when it has settled the case, hit or miss; on false the box goes on to
    // Bullet's test below.
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE && Box(o, *static_cast<const btBoxShape*>(shape), pose, child))
      return;
    if (shape->isCompound()) {
      Compound(o, *static_cast<const btCompoundShape*>(shape), pose);
      return;
    }
    btTransform a = btTransform::getIdentity(), b = btTransform::getIdentity();
    a.setOrigin(from_);
    b.setOrigin(to_);
    Forward forward(*this, o, child);
    btCollisionWorld::rayTestSingle(a, b, o, shape, pose, forward);
  }

  // Visits only the children whose bounds the ray crosses, using the compound's own tree when it
  // has one and trying every child otherwise. The tree is in the compound's frame, so the ray is
  // taken there first, while each child's pose is passed on in world space.
  void Compound(btCollisionObject* o, const btCompoundShape& compound, const btTransform& pose) {
    struct Leaves : btDbvt::ICollide {
      QueryRay* ray;
      btCollisionObject* object;
      const btCompoundShape* compound;
      const btTransform* pose;
      void Process(const btDbvtNode* leaf) override {
        const int i = leaf->dataAsInt;
        ray->Shape(object, compound->getChildShape(i), *pose * compound->getChildTransform(i), i);
      }
    };
    Leaves leaves;
    leaves.ray = this;
    leaves.object = o;
    leaves.compound = &compound;
    leaves.pose = &pose;
    if (const btDbvt* tree = compound.getDynamicAabbTree(); tree && tree->m_root) {
      btDbvt::rayTest(tree->m_root, pose.invXform(from_), pose.invXform(to_), leaves);
      return;
    }
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      Shape(o, compound.getChildShape(i), pose * compound.getChildTransform(i), i);
  }

  // Entry of the segment into the box, its margin included as Bullet's own test has it.
  // False when the segment starts inside the box: Bullet's test decides that case.
  bool Box(btCollisionObject* o, const btBoxShape& box, const btTransform& pose, int child) {
    // In the box's frame each axis gives a span of fractions between its two faces, and the box is
    // hit where all three spans overlap. From (-5,0,0) to (5,0,0) with half extents 1, X gives 0.4
    // to 0.6 and the other axes only check the start, so the hit is at 0.4 with normal -X.
    const btVector3 a = pose.invXform(from_), b = pose.invXform(to_);
    const btVector3 d = b - a;
    const btVector3 half = box.getHalfExtentsWithMargin();
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
      if (d[i] == btScalar(0)) {
        // Parallel to these two faces and outside them, the segment can never enter.
        if (a[i] < -half[i] || a[i] > half[i]) return true;
        continue;
      }
      const btScalar inv = btScalar(1) / d[i];
      btScalar t0 = (-half[i] - a[i]) * inv, t1 = (half[i] - a[i]) * inv;
      btScalar s = -1;  // the face met first: -half when moving up the axis
      if (t0 > t1) {
        std::swap(t0, t1);
        s = 1;
      }
      if (t0 > enter) {
        enter = t0;
        axis = i;
        side = s;
      }
      leave = std::min(leave, t1);
      // The ray leaves one pair of faces before entering another, or the box lies behind the
      // start.
      if (enter > leave) return true;
    }
    // No face was crossed after the start, so the segment begins inside the box or on its surface.
    if (axis < 0) return false;
    // Only a strictly nearer entry counts, and since fraction_ begins at 1, a box first touched
    // exactly at the ray's end is no hit.
    if (!(enter < fraction_)) return true;
    btVector3 n(0, 0, 0);
    n[axis] = side;
    // The normal is a direction, so it takes the pose's rotation without its origin.
    Report(o, child, enter, pose.getBasis() * n);
    return true;
  }

  // A hit on one collider; true when it is kept as the nearest so far.
  bool Report(btCollisionObject* o, int child, btScalar fraction, const btVector3& normal) {
    // Report does not compare distances itself: callers must pass only fractions below fraction_,
    // or a farther hit would replace a nearer one.
    Collider* c = PhysicsWorld::Impl::Resolve(o, child);
    if (!c || !filter_.Accepts(*c)) return false;
    RaycastHit hit;
    hit.collider = c;
    hit.distance = fraction * length_;
    hit.point = ToGlm(from_.lerp(to_, fraction));
    hit.normal = glm::normalize(ToGlm(normal));
    if (all_) {
      all_->push_back(hit);
      // Returning false leaves the limit at the full length, so the shapes behind this one are
      // reported too. A mesh may add the same collider several times.
      return false;
    }
    // This limit and best must change together, as later tests are cut off at the fraction of the
    // hit held in best.
    fraction_ = fraction;
    best = hit;
    return true;
  }

  btVector3 from_, to_;
  float length_;
  QueryFilter filter_;
  std::vector<RaycastHit>* all_;
  btScalar fraction_ = 1;  // of the nearest hit kept; stays 1 when every hit is kept
};

// Collects the colliders that touch the probe. One collider may be added once per contact point,
// so the caller has to remove duplicates.
struct QuerySphere : btCollisionWorld::ContactResultCallback {
  QuerySphere(const btCollisionObject& probe, QueryFilter filter, std::vector<Collider*>& out)
      : probe_(probe), filter_(filter), out_(out) {}

  // Replaces Bullet's default test of collision groups and masks with the query's own filter.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.MayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points across a small gap; a positive distance means the shapes do not
    // touch.
    if (cp.getDistance() > 0) return 0;
    // The probe can come as either side of the pair, so the other side and its index are chosen by
    // comparing objects.
    const bool probeFirst = w0->getCollisionObject() == &probe_;
    const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
    const int index = probeFirst ? index1 : index0;
    Collider* c = PhysicsWorld::Impl::Resolve(other->getCollisionObject(), index);
    if (c && filter_.Accepts(*c)) out_.push_back(c);
    return 0;
  }

  const btCollisionObject& probe_;
  QueryFilter filter_;
  std::vector<Collider*>& out_;
};

bool RayEnds(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, btVector3& from, btVector3& to,
             float& length) {
  const float len = glm::length(direction);
  // Written as negated comparisons so that NaN is refused along with zero and negative values.
  if (!(len > 1e-9f) || !(maxDistance > 0)) return false;
  length = std::isfinite(maxDistance) ? std::min(maxDistance, kFarthestRay) : kFarthestRay;
  from = ToBt(origin);
  // The direction may have any length: (0, 0, 2) with a distance of 10 ends 10 m along Z, not 20.
  to = ToBt(origin + direction / len * length);
  return true;
}

// Through the open ray group's candidates when the ray lies inside its bounds, else the broadphase.
void Cast(PhysicsWorld::Impl& impl, const btVector3& from, const btVector3& to, QueryRay& ray) {
  // The group's candidates are complete only within its bounds, so both ends of the ray must lie
  // inside them on every axis; any other ray walks the broadphase.
  const auto& group = impl.rayGroup;
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  if (group.open && lo.x() >= group.lo.x() && lo.y() >= group.lo.y() && lo.z() >= group.lo.z() &&
      hi.x() <= group.hi.x() && hi.y() <= group.hi.y() && hi.z() <= group.hi.z()) {
    for (btCollisionObject* o : group.candidates) ray.Candidate(o);
    return;
  }
  impl.broadphase.rayTest(from, to, ray);
}

}  // namespace

// There is a single group, so opening another replaces the first and closing either ends it. The
// sync comes first so that the candidates are gathered from up-to-date bounds.
void PhysicsWorld::OpenRayGroup(const glm::vec3& lo, const glm::vec3& hi) {
  impl_->SyncForQuery();
  auto& group = impl_->rayGroup;
  group.lo = ToBt(lo);
  group.hi = ToBt(hi);
  group.candidates.clear();
  struct Collect : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*>* out;
    // Takes every object whose bounds overlap, with no filter, because each ray cast later brings
    // its own mask and trigger choice.
    bool process(const btBroadphaseProxy* proxy) override {
      out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
      return true;
    }
  } collect;
  collect.out = &group.candidates;
  impl_->broadphase.aabbTest(group.lo, group.hi, collect);
  group.open = true;
}

void PhysicsWorld::CloseRayGroup() { impl_->rayGroup.open = false; }

// Leaves hit untouched when it returns false, both for a ray that meets nothing and for an
// unusable direction or distance.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           LayerMask mask, QueryTriggers triggers) {
  btVector3 from, to;
  float length = 0;
  if (!RayEnds(origin, direction, maxDistance, from, to, length)) return false;
  impl_->SyncForQuery();
  // With no list given, the ray keeps only the nearest hit.
  QueryRay ray(from, to, length, {mask, triggers}, nullptr);
  Cast(*impl_, from, to, ray);
  if (!ray.best.collider) return false;
  hit = ray.best;
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, LayerMask mask, QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  btVector3 from, to;
  float length = 0;
  if (!RayEnds(origin, direction, maxDistance, from, to, length)) return hits;
  impl_->SyncForQuery();
  QueryRay ray(from, to, length, {mask, triggers}, &hits);
  Cast(*impl_, from, to, ray);
  // Once per collider, at its nearest hit.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.collider != b.collider ? a.collider->joinOrder() < b.collider->joinOrder() : a.distance < b.distance;
  });
  hits.erase(std::unique(hits.begin(), hits.end(),
                         [](const RaycastHit& a, const RaycastHit& b) { return a.collider == b.collider; }),
             hits.end());
  // Stable, so colliders at equal distance stay in join order and results do not vary between runs
  // of the same scene.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
  std::vector<Collider*> found;
  // Refuses negative and NaN radii; zero is allowed and becomes a tiny sphere, in effect a point
  // test.
  if (!(radius >= 0)) return found;
  impl_->SyncForQuery();
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  QuerySphere query(probe, {mask, triggers}, found);
  // The probe is never added to the world; it exists only for this one test.
  impl_->world.contactTest(&probe, query);
  // Puts repeats of a collider side by side, which unique needs, and sets the order used for ties
  // below.
  std::sort(found.begin(), found.end(),
            [](const Collider* a, const Collider* b) { return a->joinOrder() < b->joinOrder(); });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  // Nearest bounds centre first; equal distances keep join order (stable sort).
  std::vector<std::pair<float, Collider*>> keyed;
  keyed.reserve(found.size());
  // Measured to the centre of the bounds, not the surface: a wide floor centred 50 m away comes
  // after a crate centred 1 m away even when the sphere touches both.
  for (Collider* c : found) keyed.emplace_back(glm::length(c->bounds().center() - centre), c);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) found[i] = keyed[i].second;
  return found;
}

}  // namespace engine
