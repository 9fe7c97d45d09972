/*
 * Keeps the parent and child links of the object tree in step and converts poses between local and
 * world space. Only the local pose is stored; world readings walk the parent links up to the root,
 * so nothing needs refreshing when an ancestor moves. World setters go the other way, turning
 * their input into the parent's space and writing the local fields. Re-parenting uses both: it
 * reads the world pose, relinks, then writes the pose back under the new parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

// An empty path returns this transform, and empty names are skipped, so "a//b" equals "a/b". The
// first living child that matches is taken with no going back: if two children are named "a" and
// just the second holds "b", "a/b" gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* child : at->children_) {
      if (child->object().name() == name && !child->object().IsDestroyed()) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // A transform placed under its own descendant would form a loop, and the walks up the parents
  // would never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // World pose and active state must be read before Detach, while they still come from the old
  // parent. Scale is not carried over: localScale stays as it is.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const bool wasActive = owner_->activeInHierarchy();
  Detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) SetPositionAndRotation(worldPos, worldRot);
  owner_->HierarchyActiveChanged(wasActive);
}

size_t Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

glm::quat Transform::rotation() const {
  glm::quat q = localRotation;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation * q;
  return q;
}

// Rotation and scale columns and the translation written straight in: what
// translate * rotate * scale gives, without three full matrix products.
glm::mat4 Transform::LocalToWorld() const {
  const glm::mat3 r = glm::mat3_cast(localRotation);
  glm::mat4 local(r[0][0] * localScale.x, r[0][1] * localScale.x, r[0][2] * localScale.x, 0.0f,  //
                  r[1][0] * localScale.y, r[1][1] * localScale.y, r[1][2] * localScale.y, 0.0f,  //
                  r[2][0] * localScale.z, r[2][1] * localScale.z, r[2][2] * localScale.z, 0.0f,  //
                  localPosition.x, localPosition.y, localPosition.z, 1.0f);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

glm::vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale;
  // Multiplies axis by axis and ignores the rotations between levels, so it is exact only while
  // those keep the scale axes aligned.
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale;
  return s;
}

void Transform::SetPosition(const glm::vec3& world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const glm::quat& world) {
  localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
}

void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rot) {
  SetPosition(world);
  SetRotation(rot);
}

// Points go through each level's scale, rotation and offset in turn (no matrices:
// these run for every car, wheel and ray origin each physics step).
glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  glm::vec3 p = local;
  // For example, with scale 2, yaw 90 and offset (0, 0, 5), the point (1, 0, 0) becomes (2, 0, 0),
  // then (0, 0, -2), then (0, 0, 3).
  for (const Transform* t = this; t; t = t->parent_) p = t->localPosition + t->localRotation * (t->localScale * p);
  return p;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  const glm::vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  // Undoes offset, rotation and scale in that order, after the ancestors. The conjugate is the
  // inverse only for a unit quaternion, and no scale axis may be 0.
  return (glm::conjugate(localRotation) * (p - localPosition)) / localScale;
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = EulerToQuat(degrees); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  const glm::vec3 f = glm::normalize(dir);
  glm::vec3 r = glm::cross(worldUp, f);
  // The cross product vanishes when the direction is parallel to worldUp; a fixed right axis
  // avoids normalizing a zero vector.
  if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::Rotate(const glm::vec3& axis, float degrees) {
  if (glm::length(axis) < 1e-6f) return;
  // Multiplying on the left turns about the world axis; on the right it would turn about the
  // object's own.
  SetRotation(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * rotation());
}

glm::quat EulerToQuat(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };
  // Rounding can push the sine just past 1, where asin would return NaN.
  const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Near pitch ±90, yaw and roll turn about the same line, so roll is set to 0 and yaw takes
    // both: (90, 50, 20) reads back as (90, 30, 0).
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0;
  }
  auto wrap = [](float rad) {
    float deg = glm::degrees(rad);
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must read as 0.
    if (deg >= 360.0f) deg -= 360.0f;
    return deg;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

}  // namespace engine
