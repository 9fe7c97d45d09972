// SDL's keys and pad controls in the engine's and the control table's terms.
#include "app/desktop/input/SdlKeys.h"

namespace app {

// Translates between SDL's input codes and the program's own enums by pure lookup, with no state,
// so the functions can be called in any order. The forward key lookup is the single source of the
// key mapping, and the reverse lookup searches it, so a key added here works both ways. Letters,
// digits 1 to 9 and function keys are mapped by offset, which needs both enums to keep those runs
// contiguous: SDL's D is three past its A and becomes Key::A + 3. Codes without a counterpart give
// an empty optional.
std::optional<engine::Key> KeyFromScancode(SDL_Scancode code) {
  using engine::Key;
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  // SDL orders the digit row 1..9 then 0.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    default: return std::nullopt;
  }
}

// Tries scancodes in ascending order, so Key::Return gives the main Return key rather than the
// keypad's Enter, which has a higher code. An unmapped code yields an empty optional, which never
// equals a key.
std::optional<SDL_Scancode> ScancodeFromKey(engine::Key key) {
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
    if (KeyFromScancode(static_cast<SDL_Scancode>(code)) == key) return static_cast<SDL_Scancode>(code);
  return std::nullopt;
}

// SDL reports triggers and sticks as axes, not buttons, so RightTrigger, LeftTrigger, StickLeft
// and StickRight never come from here.
std::optional<PadControl> PadControlFromButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadControl::A;
    case SDL_CONTROLLER_BUTTON_B: return PadControl::B;
    case SDL_CONTROLLER_BUTTON_X: return PadControl::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadControl::Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadControl::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadControl::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadControl::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadControl::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadControl::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadControl::DpadRight;
    default: return std::nullopt;
  }
}

}  // namespace app
