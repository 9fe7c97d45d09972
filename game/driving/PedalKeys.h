// Throttle and brake from the keyboard and a game pad, for the driving hub. A held
// accelerator key pushes the throttle up as a finger on the slider would, a pad's trigger
// sets it in proportion, and the throttle keys move it while held. A held brake key brakes
// harder the longer it is held; a pad's trigger brakes in proportion.
#pragma once

namespace engine {
class Input;
}

namespace game {

// What the keys and the pad ask for in one physics step.
struct PedalKeysInput {
  bool gasKey = false;           // W or Up
  bool brakeKey = false;         // S or Down
  bool throttleUpKey = false;    // R
  bool throttleDownKey = false;  // F
  float padGas = 0;              // right trigger travel, 0..1
  float padBrake = 0;            // left trigger travel, 0..1
};

class PedalKeys {
 public:
  // Pad axes the desktop sets from the triggers.
  static constexpr const char* kThrottleAxis = "Throttle";
  static constexpr const char* kBrakeAxis = "BrakePedal";
  // A held key moves the throttle by this share of its range per second.
  static constexpr float kRisePerSecond = 0.5f;
  // Key brake pressure at the first instant, and the hold after which it is full.
  static constexpr float kBrakeStart = 0.3f;
  static constexpr float kBrakeFullSeconds = 1.5f;
  // Trigger travel below this is a resting finger, not a pedal.
  static constexpr float kPadDeadZone = 0.05f;

  static PedalKeysInput Read(const engine::Input& input);

  // Takes this step's input; dt is the step's length in seconds.
  void Step(const PedalKeysInput& in, float dt);

  bool gasHeld() const { return in_.gasKey || in_.padGas > kPadDeadZone; }
  bool brakeHeld() const { return in_.brakeKey || in_.padBrake > kPadDeadZone; }
  // The throttle keys hold the slider as a finger would: it does not fall back meanwhile.
  bool holdsThrottle() const { return in_.throttleUpKey || in_.throttleDownKey; }
  // The throttle after this step, from its value and range.
  float Throttle(float value, float minValue, float maxValue) const;
  // Brake pressure 0..1 while the keys or pad brake; 1 when only a finger holds the pedal.
  float brakeLevel() const;

 private:
  PedalKeysInput in_;
  float dt_ = 0;
  float brakeKeySeconds_ = 0;
};

}  // namespace game
