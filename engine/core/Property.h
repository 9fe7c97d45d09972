// A value a component shows to scripted play and the inspector by name
// ("text", "value", "isOn", ...): a flag, a number or a text.
#pragma once

#include <string>
#include <variant>

namespace engine {

using PropertyValue = std::variant<bool, double, std::string>;

// The value as a script prints it: true/false, a number in its shortest form, or the text.
std::string PropertyToString(const PropertyValue& value);

}  // namespace engine
