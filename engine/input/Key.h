// Keyboard keys the game and its scripts know by name.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Key {
  Escape, Space, Return, Backspace, Tab, Up, Down, Left, Right,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

// The key for a name as scripts write it ("Escape", "Space", "W", "Up", "3", "F2"); case matters for words only.
std::optional<Key> KeyFromName(std::string_view name);
// The name of a key, as KeyFromName reads it.
std::string_view KeyName(Key key);

}  // namespace engine
