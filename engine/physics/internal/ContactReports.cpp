/*
 * Turns Bullet's contact manifolds into a sorted list of touching collider pairs, then compares it
 * with the list of the last dispatch to decide which hooks to call. Gather fills current_ and
 * Dispatch merges it with previous_, so a Dispatch without a new Gather does nothing. Trigger
 * pairs get enter, stay and exit, while solid pairs get only enter, held back by bodyContacts_
 * while their bodies count as still in contact. Hooks run while the lists are being walked, so
 * Gather must not be called from one.
 */
#include "engine/physics/internal/ContactReports.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace engine {

using physics_internal::ToGlm;

namespace {

// Manifold points closer than this count as touching (Bullet keeps points a little apart too).
constexpr btScalar kTouching = 0.01f;
// Steps two bodies may be apart and still count as the same contact (0.5 s):
// a bus pushed against a wall rocks on and off it without crashing again.
constexpr int kContactGraceSteps = 25;

// Uses the velocities saved before the step, since by the time contacts are read the solver has
// already changed the current ones. Objects without a body, and triggers, count as still.
btVector3 PointVelocity(const btCollisionObject* o, const btVector3& point) {
  const auto* r = static_cast<const OwnerRecord*>(o->getUserPointer());
  if (!r || !r->body || r->trigger) return {0, 0, 0};
  const PhysicsBodyEntry& b = *r->body;
  return b.preLinear + b.preAngular.cross(point - b.preCenter);
}

bool IsTrigger(const btCollisionObject* o) {
  const auto* r = static_cast<const OwnerRecord*>(o->getUserPointer());
  return r && r->trigger;
}

// Calls a hook on the enabled components of one object while the other collider lives.
template <class Hook>
void CallOn(SceneObject& object, const Ref<Collider>& other, Hook hook) {
  // Hooks may add or remove components, so the loop goes by index, leaves out components added
  // meanwhile and checks the size again each round. The other collider is looked up before each
  // call because an earlier hook may have destroyed it.
  const size_t n = object.components().size();
  for (size_t i = 0; i < n && i < object.components().size(); ++i) {
    Component* c = object.components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    Collider* o = other.get();
    if (!o) return;
    hook(*c, *o);
  }
}

// Calls a hook on self's object and, when different, on its body's object.
template <class Hook>
void CallSide(const Ref<Collider>& self, const Ref<Collider>& other, Hook hook) {
  Collider* s = self.get();
  if (!s || !other.get()) return;
  SceneObject* first = &s->object();
  RigidBody* rb = s->attachedRigidbody();
  SceneObject* second = rb && &rb->object() != first ? &rb->object() : nullptr;
  // Held as a Ref because the hooks on the first object may destroy the second.
  Ref<SceneObject> secondRef(second);
  CallOn(*first, other, hook);
  if (secondRef) CallOn(*secondRef.get(), other, hook);
}

}  // namespace

void ContactReports::Gather(btDispatcher& dispatcher, const PhysicsLayers& layers) {
  current_.clear();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btManifoldPoint* best = nullptr;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // Keeps the deepest touching point, as distance is negative when shapes overlap: of 0.02,
      // 0.005 and -0.01 the first is ignored and the last wins.
      if (pt.getDistance() <= kTouching && (!best || pt.getDistance() < best->getDistance())) best = &pt;
    }
    if (!best) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    Collider* a = PhysicsWorld::Impl::Resolve(o0, best->m_index0);
    Collider* b = PhysicsWorld::Impl::Resolve(o1, best->m_index1);
    if (!a || !b || a == b) continue;
    if (a->object().IsDestroyed() || b->object().IsDestroyed()) continue;
    if (!layers.LayersCollide(a->object().layer(), b->object().layer())) continue;
    const btVector3 point = best->getPositionWorldOnB();
    Pair p;
    p.trigger = IsTrigger(o0) || IsTrigger(o1);
    p.point = ToGlm(point);
    p.normalOnA = ToGlm(best->m_normalWorldOnB);
    p.velocityBMinusA = ToGlm(PointVelocity(o1, point) - PointVelocity(o0, point));
    // Bullet may list the two objects in either order. Sorting by join order gives a pair the same
    // key each step, and the normal and velocity must flip along with the swap.
    if (a->joinOrder() > b->joinOrder()) {
      std::swap(a, b);
      p.normalOnA = -p.normalOnA;
      p.velocityBMinusA = -p.velocityBMinusA;
    }
    p.a = a->joinOrder();
    p.b = b->joinOrder();
    auto actor = [](Collider* c) {
      RigidBody* rb = c->attachedRigidbody();
      return rb ? reinterpret_cast<std::uintptr_t>(rb) : reinterpret_cast<std::uintptr_t>(c);
    };
    // Ordered by address only to make one key per body pair, so actorA need not belong to
    // colliderA.
    p.actorA = std::min(actor(a), actor(b));
    p.actorB = std::max(actor(a), actor(b));
    p.colliderA = a;
    p.colliderB = b;
    current_.push_back(std::move(p));
  }
  std::sort(current_.begin(), current_.end());
  // Two colliders can share several manifolds; sorting has put their entries side by side, and one
  // is kept.
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }),
                 current_.end());
  gathered_ = true;
}

void ContactReports::Dispatch() {
  if (!gathered_) return;
  gathered_ = false;
  // Age the body contacts; one that reappears within the grace period is the same collision.
  for (auto& [pair, apart] : bodyContacts_) ++apart;
  auto firstContact = [this](const Pair& p) {
    auto [it, isNew] = bodyContacts_.try_emplace({p.actorA, p.actorB}, 0);
    it->second = 0;
    return isNew;
  };
  // Pairs that go on touching never reach enter again, so their count is reset here. A pair absent
  // for 25 dispatches stands at 25 and is kept; if the 26th lacks it too, it is erased, and the
  // next touch is a new collision.
  for (const Pair& p : current_)
    if (!p.trigger)
      if (auto it = bodyContacts_.find({p.actorA, p.actorB}); it != bodyContacts_.end()) it->second = 0;
  auto enter = [&firstContact](const Pair& p) {
    if (p.trigger) {
      auto hook = [](Component& c, Collider& other) { c.OnTriggerEnter(other); };
      CallSide(p.colliderA, p.colliderB, hook);
      CallSide(p.colliderB, p.colliderA, hook);
      return;
    }
    // When several parts of a car meet one wall in the same step, only the first pair in join
    // order gets past this.
    if (!firstContact(p)) return;
    auto side = [&p](const Ref<Collider>& self, const Ref<Collider>& other, float sign) {
      CallSide(self, other, [&p, sign](Component& c, Collider& o) {
        Collision hit;
        hit.collider = &o;
        hit.gameObject = &o.object();
        hit.rigidbody = o.attachedRigidbody();
        hit.point = p.point;
        // The normal points towards A, so B's side gets it negated: each receiver sees a normal
        // towards itself and the other's velocity relative to its own.
        hit.normal = p.normalOnA * sign;
        hit.relativeVelocity = p.velocityBMinusA * sign;
        c.OnCollisionEnter(hit);
      });
    };
    side(p.colliderA, p.colliderB, 1.0f);
    side(p.colliderB, p.colliderA, -1.0f);
  };
  auto stay = [](const Pair& p) {
    if (!p.trigger) return;
    auto hook = [](Component& c, Collider& other) { c.OnTriggerStay(other); };
    CallSide(p.colliderA, p.colliderB, hook);
    CallSide(p.colliderB, p.colliderA, hook);
  };
  auto exit = [](const Pair& p) {
    if (!p.trigger) return;
    auto hook = [](Component& c, Collider& other) { c.OnTriggerExit(other); };
    CallSide(p.colliderA, p.colliderB, hook);
    CallSide(p.colliderB, p.colliderA, hook);
  };
  size_t i = 0, j = 0;
  // Walks both sorted lists together. With previous (1,2), (3,4) and current (1,2), (2,5), it
  // calls stay for (1,2), enter for (2,5) and exit for (3,4).
  while (i < current_.size() || j < previous_.size()) {
    if (j == previous_.size() || (i < current_.size() && current_[i] < previous_[j])) {
      enter(current_[i++]);
    } else if (i == current_.size() || previous_[j] < current_[i]) {
      exit(previous_[j++]);
    } else {
      stay(current_[i]);
      ++i;
      ++j;
    }
  }
  std::erase_if(bodyContacts_, [](const auto& c) { return c.second > kContactGraceSteps; });
  previous_.swap(current_);
}

}  // namespace engine
