// Haptic pulses (phone vibration, pad rumble), and a recorder for headless runs.
#pragma once

#include <vector>

namespace engine {

enum class HapticStrength { Light, Medium, Heavy };

class Haptics {
 public:
  virtual ~Haptics() = default;
  // Plays one short pulse of the given strength.
  virtual void Pulse(HapticStrength strength) = 0;
};

// Keeps every pulse in order instead of playing it (tests, headless).
class RecordingHaptics : public Haptics {
 public:
  // Records the pulse.
  void Pulse(HapticStrength strength) override { pulses_.push_back(strength); }
  // The pulses so far, oldest first.
  const std::vector<HapticStrength>& pulses() const { return pulses_; }
  // Forgets the recorded pulses.
  void Clear() { pulses_.clear(); }

 private:
  std::vector<HapticStrength> pulses_;
};

}  // namespace engine
