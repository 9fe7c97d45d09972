/*
 * Turns keyboard and pad state into throttle and brake values in three stages. Read samples the
 * devices, Step stores that sample with the step length and advances the brake hold time, and
 * Throttle and brakeLevel then compute from what was stored. Step must therefore run once per
 * physics step, before the values are asked for.
 */
#include "game/driving/PedalKeys.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace game {

PedalKeysInput PedalKeys::Read(const engine::Input& input) {
  using engine::Key;
  PedalKeysInput in;
  in.gasKey = input.GetKey(Key::W) || input.GetKey(Key::Up);
  in.brakeKey = input.GetKey(Key::S) || input.GetKey(Key::Down);
  in.throttleUpKey = input.GetKey(Key::R);
  in.throttleDownKey = input.GetKey(Key::F);
  in.padGas = std::clamp(input.GetAxis(kThrottleAxis), 0.0f, 1.0f);
  in.padBrake = std::clamp(input.GetAxis(kBrakeAxis), 0.0f, 1.0f);
  return in;
}

void PedalKeys::Step(const PedalKeysInput& in, float dt) {
  in_ = in;
  dt_ = dt;
  // Letting go resets the hold, so the next press starts gently again.
  brakeKeySeconds_ = in.brakeKey ? brakeKeySeconds_ + dt : 0.0f;
}

float PedalKeys::Throttle(float value, float minValue, float maxValue) const {
  // With a range of 0..1 and a step of 0.02 s, a held key moves the value by 0.01.
  const float step = (maxValue - minValue) * kRisePerSecond * dt_;
  if (in_.gasKey || in_.throttleUpKey) value += step;
  if (in_.throttleDownKey) value -= step;
  // The trigger is where the finger is on the slider, unless a key is moving it.
  const bool keyMoves = in_.gasKey || in_.throttleUpKey || in_.throttleDownKey;
  if (in_.padGas > kPadDeadZone && !keyMoves) value = minValue + in_.padGas * (maxValue - minValue);
  return std::clamp(value, minValue, maxValue);
}

float PedalKeys::brakeLevel() const {
  // Rises linearly from 0.3 to 1: after 0.75 s the pressure is 0.3 + 0.7 * 0.5 = 0.65. A held key
  // takes precedence over the trigger.
  if (in_.brakeKey)
    return std::min(1.0f, kBrakeStart + (1.0f - kBrakeStart) * brakeKeySeconds_ / kBrakeFullSeconds);
  if (in_.padBrake > kPadDeadZone) return in_.padBrake;
  return 1.0f;
}

}  // namespace game
