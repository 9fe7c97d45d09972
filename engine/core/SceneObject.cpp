/*
 * Keeps an object's name, active flag and components, and reports changes to its World. Active and
 * survival states are worked out by walking up the parents on each call rather than cached, so a
 * change is detected by comparing the state before and after it.
 */
#include "engine/core/SceneObject.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Handles turn null before the components go, so a component's destructor cannot reach this
  // object through a Ref.
  life_.End();
  components_.clear();
}

Engine& SceneObject::engine() const { return world_->engine(); }

void SceneObject::SetName(std::string name) {
  if (name == name_) return;
  std::string old = std::exchange(name_, std::move(name));
  world_->OnRenamed(*this, old);
}

bool SceneObject::activeInHierarchy() const {
  if (destroyed_) return false;
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->object().activeSelf_) return false;
  return true;
}

bool SceneObject::survivesSceneChanges() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (t->object().survives_) return true;
  return false;
}

void SceneObject::SetActive(bool active) {
  if (destroyed_ || active == activeSelf_) return;
  // Taken before the flag changes: under an inactive parent both states are false, and the world
  // is not told.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  HierarchyActiveChanged(was);
}

void SceneObject::HierarchyActiveChanged(bool wasActive) {
  const bool now = activeInHierarchy();
  if (now == wasActive) return;
  if (now)
    world_->OnHierarchyActivated(*this);
  else
    world_->OnHierarchyDeactivated(*this);
}

Component& SceneObject::Attach(std::unique_ptr<Component> c, std::uint32_t hooks, StepPhase phase) {
  Component& ref = *c;
  ref.object_ = this;
  ref.hooks_ = hooks;
  ref.phase_ = phase;
  // The component is linked and owned before the world hears of it; ref stays valid because the
  // vector holds pointers.
  components_.push_back(std::move(c));
  world_->OnAttached(ref);
  return ref;
}

SceneObject* SceneObject::Find(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? &t->object() : nullptr;
}

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const Transform* t = transform_.parent(); t; t = t->parent()) path = t->object().name() + "/" + path;
  return path;
}

}  // namespace engine
