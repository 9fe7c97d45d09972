// What the devices say, as the game reads it: keys, the axes "Horizontal"
// and "Vertical", pointers and touches, the device tilt, and the action maps.
// Devices (or scripts) queue events; the frame loop applies them once per
// frame, in order, before any frame hook runs.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/InputAction.h"
#include "engine/input/Key.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

// What the player last pressed with: the screen, the keyboard or a pad.
enum class InputDevice { Touch, Keyboard, Pad };

// One pointer event in screen pixels (origin top left, y down).
struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  int pointerId = 0;  // the mouse is 0; touches count up from 1
  glm::vec2 position{0.0f};
};

struct Touch {
  int pointerId = 0;
  glm::vec2 position{0.0f};
};

class Input {
 public:
  Input();

  // Queues a key change from a device or a script.
  void QueueKey(Key key, bool down);
  // Queues a pointer event.
  void QueuePointer(const PointerEvent& event);
  // Queues a mouse wheel turn at a screen point, in notches (positive: down or right).
  void QueueWheel(glm::vec2 position, float notches);
  // Queues the system back action (a phone's back, a pad's B).
  void QueueBack();
  // Sets a pad stick or trigger value (-1..1) that feeds an axis ("Horizontal", "Vertical").
  void SetPadAxis(const std::string& axis, float value);
  // Sets the device tilt in g (x right, y up, z out of the screen).
  void SetAcceleration(const glm::vec3& g) { acceleration_ = g; }

  // Applies queued events (the frame loop calls this once per frame).
  void Dispatch(double realDeltaTime);

  // Key held now / went down this frame / went up this frame.
  bool GetKey(Key key) const { return held_[Index(key)]; }
  bool GetKeyDown(Key key) const { return down_[Index(key)]; }
  bool GetKeyUp(Key key) const { return up_[Index(key)]; }
  // Smoothed axis value in -1..1 ("Horizontal": A/D, Left/Right; "Vertical": W/S, Up/Down; or a pad).
  float GetAxis(std::string_view axis) const;
  // The same without smoothing.
  float GetAxisRaw(std::string_view axis) const;
  // The device tilt in g.
  glm::vec3 acceleration() const { return acceleration_; }
  // The device of the latest press (a key or pointer going down, a pad stick or trigger moved).
  InputDevice lastDevice() const { return lastDevice_; }
  // Pointers held down now.
  const std::vector<Touch>& touches() const { return touches_; }

  // Screen size in pixels (UI scaling and pointer positions).
  glm::vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(glm::vec2 size) { screenSize_ = size; }

  // The action map of a name, made on first use.
  InputActionMap& ActionMap(const std::string& name);

  // Receives every pointer event as it is applied (the UI system).
  std::function<void(const PointerEvent&)> onPointer;
  // Receives every wheel turn as it is applied (the UI system).
  std::function<void(glm::vec2, float)> onWheel;
  // Receives every key change as it is applied (text input, the desktop's shortcuts).
  std::vector<std::function<void(Key, bool)>> keyListeners;

 private:
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  struct Queued {
    enum class Kind { Key, Pointer, Back, Wheel } kind;
    Key key = Key::Escape;
    bool down = false;
    PointerEvent pointer;
    float notches = 0;
  };
  struct Axis {
    Key negative, positive, negativeAlt, positiveAlt;
    float value = 0;
  };

  std::vector<Queued> queue_;
  std::array<bool, static_cast<size_t>(Key::Count)> held_{};
  std::array<bool, static_cast<size_t>(Key::Count)> down_{};
  std::array<bool, static_cast<size_t>(Key::Count)> up_{};
  std::map<std::string, Axis, std::less<>> axes_;
  std::map<std::string, float, std::less<>> padAxes_;
  std::vector<Touch> touches_;
  InputDevice lastDevice_ = InputDevice::Touch;
  glm::vec3 acceleration_{0.0f, -1.0f, 0.0f};
  glm::vec2 screenSize_{1280.0f, 720.0f};
  std::map<std::string, std::unique_ptr<InputActionMap>, std::less<>> maps_;
};

}  // namespace engine
