// Reads the saved paint codes back into colours: "#RGB", "#RRGGBB" or
// "#RRGGBBAA" in hexadecimal digits of either case.
#pragma once

#include <optional>
#include <string_view>

#include "game/data/Color.h"

namespace game {

std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace game
