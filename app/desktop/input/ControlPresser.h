// Presses on-screen controls the way a finger would: pointer events at a
// named control's screen centre, swipes on the gear shifter and a drag
// around the steering wheel. Keys and pads go through it, so they press
// exactly what a tap presses.
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/Input.h"

namespace engine {
class Engine;
}

namespace app {

// One finger held on a control.
struct HeldPointer {
  int pointerId = 0;
  bool down = false;
  glm::vec2 at{0.0f};
};

class ControlPresser {
 public:
  explicit ControlPresser(engine::Engine& engine) : engine_(engine) {}

  // Screen centre of the first active object of that name with a UI rectangle.
  std::optional<glm::vec2> CentreOf(std::string_view name) const;
  // Puts the finger down on the control (or lifts it); a missing control is left alone.
  void SetHeld(HeldPointer& finger, std::string_view control, bool held);

  // Swipes the gear shifter until it shows the gear at index (one swipe per gear).
  void SwipeToGear(int index, int pointerId);
  // Swipes the gear shifter by steps (positive: down the list, towards drive).
  void SwipeGears(int steps, int pointerId);

  // Starts, turns or ends the drag of the steering wheel; direction -1 left, +1 right, 0 holds still.
  void SteerWheel(int direction, int pointerId, double seconds);
  bool wheelHeld() const { return wheel_.finger.down; }

 private:
  struct WheelDrag {
    HeldPointer finger;
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
    float turned = 0.0f;  // degrees clockwise from the top
  };
  int GearNow() const;
  void Queue(engine::PointerPhase phase, int pointerId, glm::vec2 at);

  engine::Engine& engine_;
  WheelDrag wheel_;
  int pendingGear_ = -1;  // where queued swipes leave the shifter, until the next frame
  long long pendingFrame_ = -1;
};

// Wheel turning speed of a held steering key, degrees per second.
inline constexpr float kWheelTurnRate = 320.0f;

}  // namespace app
