// Turns SDL's events into the engine's input: the mouse as the touch pointer
// (and real touches where there is a touch screen), keyboard shortcuts that
// press the same on-screen controls a finger would, text typing, game
// controllers (triggers are the pedals, the left stick steers), rumble for
// haptic pulses and a pad's accelerometer as the device tilt.
#pragma once

#include <memory>
#include <optional>

#include "engine/ui/Rect.h"

union SDL_Event;

namespace engine {
class Engine;
}

namespace app {

struct DesktopInputState;

class DesktopInput {
 public:
  explicit DesktopInput(engine::Engine& engine);
  ~DesktopInput();
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  // Handles one event; returns true when the game used it.
  bool Handle(const SDL_Event& event);
  // Once per frame before the engine's frame: held keys and pad axes keep the controls pressed.
  void BeginFrame();
  // F2 toggles the help overlay, F1 the developer inspector.
  bool helpVisible() const;
  bool inspectorVisible() const;
  // Opens or closes the inspector as F1 does (scripts use it).
  void SetInspectorVisible(bool visible);
  // The menu highlight that Tab, Enter, the arrows off the road and the pad's d-pad work, while it shows.
  std::optional<engine::Rect> FocusRect();

 private:
  std::unique_ptr<DesktopInputState> state_;
};

}  // namespace app
