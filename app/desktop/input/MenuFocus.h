// A highlight that keys and pads move across the on-screen buttons, so every
// screen can be played without a pointer: Tab steps through them in reading
// order, arrows and the d-pad move to the nearest one that way, Enter or A
// taps the highlighted one at its centre (the tap a finger would make).
// Reachable means a tap at the control's centre would land on it now, so a
// panel over the screen keeps the highlight on the panel. An item of a
// scrolling row out of its window is reachable too: choosing it slides the
// row until it shows.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {
class Engine;
class SceneObject;
class ScrollView;
}  // namespace engine

namespace app {

// Screen directions for Move (the screen's y points down).
enum class FocusDirection { Up, Right, Down, Left };

class MenuFocus {
 public:
  explicit MenuFocus(engine::Engine& engine) : engine_(engine) {}

  // Buttons, toggles and text fields a tap at their centre would press now, in reading order.
  std::vector<engine::SceneObject*> Reachable() const;
  // The highlighted control: the last one chosen while it stays reachable, else the screen's
  // first choice (a button marked focusFirst), else the first in reading order.
  engine::SceneObject* Current();
  // Tab: the next (or with a negative step the previous) control in reading order, wrapping.
  void Step(int step);
  // The nearest control in that direction; stays put when there is none.
  void Move(FocusDirection direction);
  // Puts the focus finger down on the highlighted control, or lifts it where it went down.
  void Press(bool down);
  bool pressing() const { return pressing_; }

  // The driving controls can be tapped: arrows and the pad drive instead of moving the highlight.
  bool DrivingControlsReachable() const;

  // The highlight shows once keys or a pad move or use it, and hides when a pointer is used.
  void Hide() { shown_ = false; }
  // Where to draw the highlight this frame, if it shows.
  std::optional<engine::Rect> ShownRect();

 private:
  bool IsReachable(engine::SceneObject& object) const;
  bool RowReachable(engine::ScrollView& view) const;
  void Choose(engine::SceneObject* object);

  engine::Engine& engine_;
  engine::Ref<engine::SceneObject> current_;
  mutable engine::Ref<engine::SceneObject> pedal_;
  bool shown_ = false;
  bool pressing_ = false;
  glm::vec2 pressedAt_{0.0f};
};

// Pointer id of the focus finger (keyboard rows use 100.., pad rows 200..).
inline constexpr int kFocusPointerId = 300;

}  // namespace app
