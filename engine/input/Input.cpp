/*
 * Turns queued device events into the input state the game reads. The queue methods only append;
 * Dispatch then takes the events in arrival order, updates held keys, one-frame edges and touches,
 * and calls listeners and back actions along the way. Only after that does it ease the keyboard
 * axes, so they follow the keys as they stand at the end of the batch. Pad values skip the queue
 * and count at once. The axis getters return whichever of keyboard and pad is further from rest.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kAxisSensitivity = 3.0f;  // units per second towards the keys' target
constexpr float kAxisGravity = 3.0f;      // units per second back to rest
constexpr float kPadPressed = 0.25f;      // a stick or trigger past this is in use, not resting
}  // namespace

Input::Input() {
  // The order is negative, positive, then the alternate of each: A and Left pull towards -1, D and
  // Right towards 1.
  axes_["Horizontal"] = Axis{Key::A, Key::D, Key::Left, Key::Right};
  axes_["Vertical"] = Axis{Key::S, Key::W, Key::Down, Key::Up};
}

void Input::QueueKey(Key key, bool down) { queue_.push_back({Queued::Kind::Key, key, down, {}}); }
// Escape is just a filler for the key field; Dispatch reads it for Key events alone.
void Input::QueuePointer(const PointerEvent& event) { queue_.push_back({Queued::Kind::Pointer, Key::Escape, false, event}); }
void Input::QueueWheel(glm::vec2 position, float notches) {
  Queued q{Queued::Kind::Wheel, Key::Escape, false, {}};
  q.pointer.position = position;
  q.notches = notches;
  queue_.push_back(q);
}
void Input::QueueBack() { queue_.push_back({Queued::Kind::Back, Key::Escape, true, {}}); }
void Input::SetPadAxis(const std::string& axis, float value) {
  padAxes_[axis] = std::clamp(value, -1.0f, 1.0f);
  // Smaller values are still stored, but a stick near rest does not take over as the last device.
  if (std::abs(value) > kPadPressed) lastDevice_ = InputDevice::Pad;
}

InputActionMap& Input::ActionMap(const std::string& name) {
  auto& slot = maps_[name];
  if (!slot) slot = std::make_unique<InputActionMap>(name);
  return *slot;
}

void Input::Dispatch(double realDeltaTime) {
  down_.fill(false);
  up_.fill(false);
  std::vector<Queued> events;
  // Emptying the queue first lets a callback queue more events without upsetting this loop; they
  // wait for the next Dispatch.
  events.swap(queue_);
  for (const Queued& e : events) {
    switch (e.kind) {
      case Queued::Kind::Key: {
        const size_t i = Index(e.key);
        // A repeated down on a held key makes no new edge. A press and release in one batch set
        // both edges and leave the key up.
        if (e.down && !held_[i]) down_[i] = true;
        if (e.down) lastDevice_ = InputDevice::Keyboard;
        if (!e.down && held_[i]) up_[i] = true;
        held_[i] = e.down;
        // Works on a copy, so a listener may add or remove listeners while it runs.
        auto listeners = keyListeners;
        for (auto& fn : listeners) fn(e.key, e.down);
        if (e.key == Key::Escape && e.down)
          for (auto& [name, map] : maps_) map->PerformUsage("{Back}");
        break;
      }
      case Queued::Kind::Wheel:
        if (onWheel) onWheel(e.pointer.position, e.notches);
        break;
      case Queued::Kind::Back:
        for (auto& [name, map] : maps_) map->PerformUsage("{Back}");
        break;
      case Queued::Kind::Pointer: {
        const PointerEvent& p = e.pointer;
        if (p.phase == PointerPhase::Down) lastDevice_ = InputDevice::Touch;
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.pointerId == p.pointerId; });
        if (p.phase == PointerPhase::Up) {
          if (it != touches_.end()) touches_.erase(it);
        } else if (it != touches_.end()) {
          it->position = p.position;
        } else if (p.phase == PointerPhase::Down) {
          // Only a Down starts a touch; a Move from an unknown pointer still reaches onPointer but
          // is not tracked.
          touches_.push_back({p.pointerId, p.position});
        }
        if (onPointer) onPointer(p);
        break;
      }
    }
  }
  // Keyboard axes ease towards their target like a thumb on a stick would.
  const float dt = static_cast<float>(realDeltaTime);
  for (auto& [name, axis] : axes_) {
    const float target = (GetKey(axis.positive) || GetKey(axis.positiveAlt) ? 1.0f : 0.0f) -
                         (GetKey(axis.negative) || GetKey(axis.negativeAlt) ? 1.0f : 0.0f);
    if (target != 0 && axis.value * target < 0) axis.value = 0;  // snap through zero on reversal
    const float rate = target != 0 ? kAxisSensitivity : kAxisGravity;
    const float step = rate * dt;
    // Lands exactly on the target instead of overshooting. With frames of 0.02 s a step is 0.06,
    // so going from 0 to 1 takes 17 frames.
    if (std::fabs(target - axis.value) <= step)
      axis.value = target;
    else
      axis.value += target > axis.value ? step : -step;
  }
}

float Input::GetAxis(std::string_view name) const {
  float keys = 0;
  if (auto it = axes_.find(name); it != axes_.end()) keys = it->second.value;
  float pad = 0;
  if (auto it = padAxes_.find(name); it != padAxes_.end()) pad = it->second;
  return std::fabs(pad) > std::fabs(keys) ? pad : keys;
}

float Input::GetAxisRaw(std::string_view name) const {
  float keys = 0;
  if (auto it = axes_.find(name); it != axes_.end()) {
    const Axis& a = it->second;
    keys = (GetKey(a.positive) || GetKey(a.positiveAlt) ? 1.0f : 0.0f) - (GetKey(a.negative) || GetKey(a.negativeAlt) ? 1.0f : 0.0f);
  }
  float pad = 0;
  if (auto it = padAxes_.find(name); it != padAxes_.end()) pad = it->second;
  return std::fabs(pad) > std::fabs(keys) ? pad : keys;
}

}  // namespace engine
