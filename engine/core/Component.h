// Behaviour attached to a scene object. The engine calls the hooks a
// component overrides, in a fixed order; only overridden frame and step
// hooks put a component on the update lists.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Property.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/StepPhase.h"

namespace engine {

class Engine;
class SceneObject;
class Transform;
class Collider;
struct Collision;

// Which optional hooks a component type overrides (found at compile time).
enum HookBits : std::uint32_t {
  kHookFrame = 1u << 0,
  kHookPhysicsStep = 1u << 1,
  kHookLateFrame = 1u << 2,
};

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  // A type names its phase by declaring its own kStepPhase.
  static constexpr StepPhase kStepPhase = StepPhase::Vehicles;

  // Lifecycle hooks, all optional. Order: OnCreate (first time the object is
  // active), OnEnable, OnFirstFrame (once, before the first frame it takes
  // part in), then each frame OnPhysicsStep (per fixed step), OnFrame,
  // OnLateFrame; OnDisable when disabled or deactivated; OnDestroy last.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnLateFrame() {}
  virtual void OnDestroy() {}
  // Contacts, dispatched after the physics step, once per pair.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}

  // A named value for scripted play and the inspector; false when unknown.
  virtual bool ReadProperty(std::string_view name, PropertyValue& out) const;
  // The type's name as the inspector shows it.
  std::string TypeName() const;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;
  bool enabled() const { return enabled_; }
  // Turns the component on or off (OnEnable/OnDisable when its object is active).
  void SetEnabled(bool on);
  // Enabled and on an object that is active with all its parents.
  bool isActiveAndEnabled() const;
  const LifeToken& Life() const { return life_; }
  // The phase its OnPhysicsStep runs in (its type's kStepPhase).
  StepPhase stepPhase() const { return phase_; }

  // First component of a type on the same object, or null.
  template <class T>
  T* GetComponent() const;

  // Calls fn after delay seconds of game time; cancelled by name.
  void Invoke(std::string name, double delay, std::function<void()> fn);
  // Calls fn after delay, then every rate seconds of game time.
  void InvokeRepeating(std::string name, double delay, double rate, std::function<void()> fn);
  // Cancels this component's delayed calls with that name.
  void CancelInvoke(std::string_view name);
  // Cancels all delayed calls of this component.
  void CancelInvoke();
  // True while a delayed call with that name is pending.
  bool IsInvoking(std::string_view name) const;

  // Starts a routine; it runs at once up to its first wait. Refused (empty handle) on an inactive object.
  RoutineHandle StartRoutine(Routine routine);
  // Stops one routine of this component.
  void StopRoutine(RoutineHandle handle);
  // Stops every routine this component started.
  void StopAllRoutines();

 private:
  friend class World;
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  std::uint32_t hooks_ = 0;
  StepPhase phase_ = StepPhase::Vehicles;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool listed_ = false;
  bool live_ = false;  // OnEnable delivered and not yet undone
  LifeToken life_;
};

// The hooks a component type overrides, read off its member pointers.
template <class T>
constexpr std::uint32_t HooksOf() {
  std::uint32_t bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), decltype(&Component::OnFrame)>) bits |= kHookFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), decltype(&Component::OnPhysicsStep)>) bits |= kHookPhysicsStep;
  if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), decltype(&Component::OnLateFrame)>) bits |= kHookLateFrame;
  return bits;
}

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
// Inline: asked of every listed component at every frame and physics step.
inline bool Component::isActiveAndEnabled() const { return live_ && !object_->IsDestroyed(); }
}  // namespace engine
