/*
 * Converts between keys and names through one table indexed by the enum value, so its order must
 * match the enumerators of Key.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "Escape", "Space", "Return", "Backspace", "Tab", "Up", "Down", "Left", "Right",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  // One lower-case letter is found by offset ('c' is A + 2), which needs the letters consecutive
  // in Key. Other names must match exactly, case included.
  if (name.size() == 1 && std::islower(static_cast<unsigned char>(name[0]))) {
    return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
  }
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  const auto i = static_cast<size_t>(key);
  // Values outside the table give "?".
  return i < kNames.size() ? kNames[i] : std::string_view{"?"};
}

}  // namespace engine
