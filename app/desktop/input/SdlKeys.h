// SDL's keys and pad controls in the engine's and the control table's terms.
#pragma once

#include <optional>

#include <SDL.h>

#include "app/desktop/input/Shortcuts.h"
#include "engine/input/Key.h"

namespace app {

// The engine key at a keyboard position (scancodes, so WASD stays put on any layout).
std::optional<engine::Key> KeyFromScancode(SDL_Scancode code);
// A keyboard position that gives the key (the first, where several do).
std::optional<SDL_Scancode> ScancodeFromKey(engine::Key key);
// The table's name for a pad button, if the table knows it.
std::optional<PadControl> PadControlFromButton(Uint8 button);

}  // namespace app
