// A thing in a scene: a name, tag and layer, an active flag, a transform and
// the components that give it behaviour. Objects are made and destroyed
// through the World; destroying is deferred to the end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/StepPhase.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class World;
class Engine;

class SceneObject {
 public:
  SceneObject(World& world, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }
  Engine& engine() const;

  // Own active flag; the object takes part only when it and all parents are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Activates or deactivates; hooks run at once (or after the build that is in progress).
  void SetActive(bool active);
  // Kept alive through scene changes (for long-lived managers).
  void SurviveSceneChanges() { survives_ = true; }
  bool survivesSceneChanges() const;
  // Marked for destruction at the end of the frame; skipped from now on.
  bool IsDestroyed() const { return destroyed_; }
  // Creation order in its world.
  std::uint64_t serial() const { return serial_; }

  // Adds a component; the object takes ownership. Hooks follow the object's state.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  // First component of a type (or derived from it), or null.
  template <class T>
  T* GetComponent() const;
  // Same, searching this object and then its children depth first (inactive ones too when asked).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  // All components of a type on this object and below, in tree order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Object below this one by a slash path of names ("Panel/coinsValue").
  SceneObject* Find(std::string_view path) const;
  // Full path from the root, names joined by '/'.
  std::string Path() const;

  const LifeToken& Life() const { return life_; }

 private:
  friend class World;
  friend class Transform;
  Component& Attach(std::unique_ptr<Component> c, std::uint32_t hooks, StepPhase phase);
  void HierarchyActiveChanged(bool wasActive);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool survives_ = false;
  bool destroyed_ = false;
  std::uint64_t serial_ = 0;  // creation order in its world
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  LifeToken life_;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  Attach(std::move(owned), HooksOf<T>(), T::kStepPhase);
  return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (T* t = child->object().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (Transform* child : transform_.children()) {
    auto more = child->object().GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

}  // namespace engine
