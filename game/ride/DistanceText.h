// The route's distance figure (metres / 100) as players read it: kilometres, one decimal.
#pragma once

#include <string>

namespace game {

std::string DistanceText(int figure);

}  // namespace game
