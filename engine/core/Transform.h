// Position, rotation and scale of a scene object relative to its parent, and
// the parent/children links of the object tree. Y is up, +Z is forward.
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  // The object this transform belongs to.
  SceneObject& object() const { return *owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  // Child at an index in sibling order.
  Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  size_t childCount() const { return children_.size(); }
  // Direct child by object name, or a slash path of names below this transform.
  Transform* Find(std::string_view path) const;
  // Re-parents; with worldPositionStays the world pose is kept, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // Index among the parent's children (or 0 for a root).
  size_t SiblingIndex() const;
  // True when other is this transform or one of its ancestors.
  bool IsChildOf(const Transform& other) const;

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  // World-space pose, derived through the parents.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  // Sets both at once (cheaper than two calls on deep trees).
  void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);
  // Euler angles in degrees (x pitch, y yaw, z roll), world and local.
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // Unit axes of the object in world space.
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  // Matrix from this object's space to world space.
  glm::mat4 LocalToWorld() const;
  // A point of this object's space in world space, and back.
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  // A direction rotated into world space, and back (scale ignored).
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(rotation()) * world; }
  // Turns so that forward points at a world position.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  // Moves by a world-space offset.
  void Translate(const glm::vec3& world) { SetPosition(position() + world); }
  // Rotates about an axis (world space) by degrees.
  void Rotate(const glm::vec3& axis, float degrees);

 private:
  friend class World;
  void Detach();

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

// Quaternion from Euler angles in degrees, applied z, then x, then y.
glm::quat EulerToQuat(const glm::vec3& degrees);
// Euler angles in degrees (each in [0, 360)) of a rotation.
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace engine
