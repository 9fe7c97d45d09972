// The desktop's control table, written once for the input code and the help overlay.
#include "app/desktop/input/Shortcuts.h"

namespace app {
namespace {

using engine::Key;
using A = ShortcutAction;

// Holds the keyboard and pad bindings as constant rows and hands them out as read-only views. Each
// row ties an input to an action, and the action decides how the control name and value are read:
// a gear index for Gear, a turn direction for Steer. Row order matters twice, as the help order
// and as the pointer id offset, so the 24 key rows take ids 100 to 123 and must stay short of the
// pad rows' 200. The control names have to match the scene objects letter for letter, odd
// spellings included.
constexpr KeyShortcut kKeys[] = {
    {Key::W, Key::Up, A::Press, "m_Acceration", 0, "W / Up", "Accelerate (hold: the throttle rises)"},
    {Key::S, Key::Down, A::Press, "m_Brake", 0, "S / Down", "Brake (hold longer: harder)"},
    {Key::R, Key::Count, A::Game, "", 0, "R", "Throttle up (hold)"},
    {Key::F, Key::Count, A::Game, "", 0, "F", "Throttle down (hold)"},
    {Key::X, Key::Count, A::Game, "", 0, "X", "Cruise control on / off"},
    {Key::A, Key::Left, A::Steer, "m_LeftTurn", -1, "A / Left", "Steer left"},
    {Key::D, Key::Right, A::Steer, "m_TurnRight", 1, "D / Right", "Steer right"},
    {Key::Space, Key::Count, A::Game, "", 0, "Space", "Engine on / off"},
    {Key::Num1, Key::Count, A::Gear, "", 0, "1", "Gear P (park)"},
    {Key::Num2, Key::Count, A::Gear, "", 1, "2", "Gear R (reverse)"},
    {Key::Num3, Key::Count, A::Gear, "", 2, "3", "Gear N (neutral)"},
    {Key::Num4, Key::Count, A::Gear, "", 3, "4", "Gear D (drive)"},
    {Key::Q, Key::Count, A::Press, "leftIndicatorButton", 0, "Q", "Left indicator"},
    {Key::E, Key::Count, A::Press, "rightIndicatorButton", 0, "E", "Right indicator"},
    {Key::Z, Key::Count, A::Press, "hazardButton", 0, "Z", "Hazard lights"},
    {Key::H, Key::Count, A::Press, "hornButton", 0, "H", "Horn (hold)"},
    {Key::L, Key::Count, A::Press, "headLightButton", 0, "L", "Headlights"},
    {Key::C, Key::Count, A::Press, "cameraButton", 0, "C", "Switch camera"},
    {Key::T, Key::Count, A::Press, "towButton", 0, "T", "Tow the bus"},
    {Key::Escape, Key::Count, A::Back, "", 0, "Esc", "Back one screen"},
    {Key::Tab, Key::Count, A::FocusStep, "", 1, "Tab", "Highlight the next button (Shift: back)"},
    {Key::Return, Key::Count, A::FocusPress, "", 0, "Enter", "Press the highlighted button"},
    {Key::F2, Key::Count, A::ToggleHelp, "", 0, "F2", "Show / hide this help"},
    {Key::F1, Key::Count, A::ToggleInspector, "", 0, "F1", "Developer inspector"},
};

// In these rows A::Press is an action through the alias above, while PadControl::A is a pad
// button. FocusMove values are FocusDirection numbers, counted from Up = 0, so 3 is Left and 1 is
// Right; reordering that enum would turn the highlight the wrong way. Rows with empty texts still
// bind their control, and the row for the opposite direction carries the help text for both.
constexpr PadShortcut kPad[] = {
    {PadControl::RightTrigger, A::Press, "m_Acceration", 0, "Right trigger", "Accelerate (throttle as pressed)"},
    {PadControl::LeftTrigger, A::Press, "m_Brake", 0, "Left trigger", "Brake (as hard as pressed)"},
    {PadControl::StickLeft, A::Steer, "m_LeftTurn", -1, "Left stick", "Steer"},
    {PadControl::StickRight, A::Steer, "m_TurnRight", 1, "", ""},
    {PadControl::A, A::Press, "engineButton", 0, "A", "Engine on / off"},
    {PadControl::B, A::Back, "", 0, "B", "Back"},
    {PadControl::X, A::Press, "hornButton", 0, "X", "Horn (hold)"},
    {PadControl::Y, A::Press, "cameraButton", 0, "Y", "Switch camera"},
    {PadControl::LeftShoulder, A::Press, "leftIndicatorButton", 0, "Left shoulder", "Left indicator"},
    {PadControl::RightShoulder, A::Press, "rightIndicatorButton", 0, "Right shoulder", "Right indicator"},
    {PadControl::DpadUp, A::GearStep, "", -1, "D-pad up", "Gear up the shifter (towards P)"},
    {PadControl::DpadDown, A::GearStep, "", 1, "D-pad down", "Gear down the shifter (towards D)"},
    {PadControl::DpadLeft, A::FocusMove, "", 3, "D-pad", "Menus: move the highlight (A presses)"},
    {PadControl::DpadRight, A::FocusMove, "", 1, "", ""},
};

}  // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it,
// and nothing is copied.
std::span<const KeyShortcut> KeyShortcuts() { return kKeys; }
std::span<const PadShortcut> PadShortcuts() { return kPad; }

}  // namespace app
