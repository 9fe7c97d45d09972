/*
 * Passes a component's requests on to the world and the scheduler, with the component itself as
 * the owner of its delayed calls and routines. Both are reached through object_, which is null
 * during construction, so a constructor must not use them.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() { life_.End(); }

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

bool Component::ReadProperty(std::string_view, PropertyValue&) const { return false; }

// Names the most derived type: engine::AudioSource gives "AudioSource". The demangled text is
// allocated with malloc, hence std::free; if demangling fails, the raw name is used.
std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const size_t colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is changed first, so the world already sees the new state.
  object_->world().OnComponentEnabledChanged(*this);
}

void Component::Invoke(std::string name, double delay, std::function<void()> fn) {
  engine().scheduler().Invoke(*this, std::move(name), delay, 0, std::move(fn));
}

void Component::InvokeRepeating(std::string name, double delay, double rate, std::function<void()> fn) {
  // Invoke passes 0 for a single call, so a rate of 0 or less becomes a tiny positive one.
  engine().scheduler().Invoke(*this, std::move(name), delay, rate > 0 ? rate : 1e-9, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) { engine().scheduler().Cancel(this, name); }
void Component::CancelInvoke() { engine().scheduler().CancelAll(this); }
bool Component::IsInvoking(std::string_view name) const { return engine().scheduler().IsInvoking(this, name); }

RoutineHandle Component::StartRoutine(Routine routine) {
  // Only the object is checked, so a disabled component can still start routines.
  if (!object_->activeInHierarchy()) return {};
  return engine().scheduler().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { engine().scheduler().Stop(handle); }
void Component::StopAllRoutines() { engine().scheduler().StopAll(this); }

}  // namespace engine
