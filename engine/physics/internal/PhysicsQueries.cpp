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
    if (r->batch) return mask.Has(r->layer) && (triggers == QueryTriggers::Collide || !r->trigger);
    return r->body != nullptr;  // compound: parts are checked one by one
  }
};

struct QueryRay : btCollisionWorld::RayResultCallback {
  QueryRay(const btVector3& from, const btVector3& to, float length, QueryFilter filter, std::vector<RaycastHit>* all)
      : from_(from), to_(to), length_(length), filter_(filter), all_(all) {
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // precise on very large boxes
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.MayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::Impl::Resolve(r.m_collisionObject, child);
    if (!c || !filter_.Accepts(*c)) return m_closestHitFraction;
    RaycastHit hit;
    hit.collider = c;
    hit.distance = r.m_hitFraction * length_;
    hit.point = ToGlm(from_.lerp(to_, r.m_hitFraction));
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hit.normal = glm::normalize(ToGlm(n));
    if (all_) {
      all_->push_back(hit);
      return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best = hit;
    return r.m_hitFraction;
  }

  RaycastHit best;
  btVector3 from_, to_;
  float length_;
  QueryFilter filter_;
  std::vector<RaycastHit>* all_;
};

struct QuerySphere : btCollisionWorld::ContactResultCallback {
  QuerySphere(const btCollisionObject& probe, QueryFilter filter, std::vector<Collider*>& out)
      : probe_(probe), filter_(filter), out_(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.MayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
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
  if (!(len > 1e-9f) || !(maxDistance > 0)) return false;
  length = std::isfinite(maxDistance) ? std::min(maxDistance, kFarthestRay) : kFarthestRay;
  from = ToBt(origin);
  to = ToBt(origin + direction / len * length);
  return true;
}

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           LayerMask mask, QueryTriggers triggers) {
  btVector3 from, to;
  float length = 0;
  if (!RayEnds(origin, direction, maxDistance, from, to, length)) return false;
  impl_->Sync();
  QueryRay ray(from, to, length, {mask, triggers}, nullptr);
  impl_->world.rayTest(from, to, ray);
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
  impl_->Sync();
  QueryRay ray(from, to, length, {mask, triggers}, &hits);
  impl_->world.rayTest(from, to, ray);
  // Once per collider, at its nearest hit.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.collider != b.collider ? a.collider->joinOrder() < b.collider->joinOrder() : a.distance < b.distance;
  });
  hits.erase(std::unique(hits.begin(), hits.end(),
                         [](const RaycastHit& a, const RaycastHit& b) { return a.collider == b.collider; }),
             hits.end());
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
  std::vector<Collider*> found;
  if (!(radius >= 0)) return found;
  impl_->Sync();
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  QuerySphere query(probe, {mask, triggers}, found);
  impl_->world.contactTest(&probe, query);
  std::sort(found.begin(), found.end(),
            [](const Collider* a, const Collider* b) { return a->joinOrder() < b->joinOrder(); });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  // Nearest bounds centre first; equal distances keep join order (stable sort).
  std::vector<std::pair<float, Collider*>> keyed;
  keyed.reserve(found.size());
  for (Collider* c : found) keyed.emplace_back(glm::length(c->bounds().center() - centre), c);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) found[i] = keyed[i].second;
  return found;
}

}  // namespace engine
