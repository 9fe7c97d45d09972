// The desktop's control table: which key or pad control presses which
// on-screen control. The input code and the help overlay both read it.
#pragma once

#include <span>

#include "engine/input/Key.h"

namespace app {

enum class ShortcutAction {
  Press,            // holds the named control down while the key is held
  Steer,            // buttons mode: holds the named turn button; wheel mode: drags the wheel
  Gear,             // swipes the gear shifter to the gear index in value
  GearStep,         // swipes the gear shifter one gear (value +1 down the list, -1 up)
  Back,             // the system back action
  ToggleHelp,       // shows or hides the help overlay
  ToggleInspector,  // shows or hides the developer inspector
  FocusStep,        // steps the menu highlight through the controls (value +1 forwards; Shift goes back)
  FocusPress,       // taps the highlighted control while held
  FocusMove,        // moves the menu highlight; value is a FocusDirection
  Game,             // read by the game from the key itself; listed for the help overlay
};

// Pad controls the table names, free of SDL so the overlay can list them.
enum class PadControl {
  A, B, X, Y, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight,
  RightTrigger, LeftTrigger, StickLeft, StickRight,
};

struct KeyShortcut {
  engine::Key key;
  engine::Key altKey;  // a second key for the same row, or Key::Count for none
  ShortcutAction action;
  const char* control;  // object name of the on-screen control, or empty
  int value;            // gear index, gear step or steering direction (-1 left, +1 right)
  const char* keysText;  // the keys as the help overlay shows them
  const char* what;      // what the row does, for the help overlay
};

struct PadShortcut {
  PadControl control;
  ShortcutAction action;
  const char* target;  // object name of the on-screen control, or empty
  int value;
  const char* controlText;
  const char* what;
};

// Every keyboard shortcut, in the order the help overlay lists them.
std::span<const KeyShortcut> KeyShortcuts();
// Every game pad binding, in the order the help overlay lists them.
std::span<const PadShortcut> PadShortcuts();

// Object name of the steering wheel that Steer rows drag in wheel mode.
inline constexpr const char* kSteeringWheel = "m_Steering";
// Object name of the swipe gear shifter.
inline constexpr const char* kGearShifter = "gearShifter";
// First pointer id of keyboard rows (row i uses kKeyPointerBase + i) and of pad rows.
inline constexpr int kKeyPointerBase = 100;
inline constexpr int kPadPointerBase = 200;
// How far a gear swipe travels, in screen pixels.
inline constexpr float kGearSwipePixels = 60.0f;
// Trigger travel that holds a pedal, and stick travel that holds a turn button.
inline constexpr float kTriggerHold = 0.3f;
inline constexpr float kStickHold = 0.5f;

}  // namespace app
